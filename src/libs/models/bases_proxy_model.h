#pragma once

#include <QSortFilterProxyModel>

// The bases a character of one class can use: those of every class and those of its own. It
// sorts by the model's sort keys (BasesTableModel::SortRole); rows of equal keys keep the
// bases table's order, so sorting by tier keeps the bases of each tier by kind and level.
class BasesProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit BasesProxyModel(QObject *parent = nullptr);

    // Empty: every class's bases.
    void setCharacterClass(const QString &characterClass);
    const QString &characterClass() const { return m_class; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_class;
};
