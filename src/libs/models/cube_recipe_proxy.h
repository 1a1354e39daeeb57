#pragma once
// Which of the Cube's recipes the window shows: those the search finds in their inputs, output
// or what they add, and the rows the table does not enable only when they are asked for. A
// group shows while one of its recipes does.

#include <QSortFilterProxyModel>

class CubeRecipeProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CubeRecipeProxy(QObject *parent = nullptr);

    void setSearch(const QString &search);
    void setShowNotEnabled(bool show);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_search; // folded
    bool m_showNotEnabled = false;
};
