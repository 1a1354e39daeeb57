#pragma once
// The drops window's filter and sort over its models: the search (every word typed must be found
// in the source's or the area's name, in any letter case), a difficulty, and sorting by each
// column's kSortRole, so that "1 in 62,401" sorts as the chance it stands for.

#include <QSortFilterProxyModel>
#include <QStringList>

namespace dropsui {

class DropsProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DropsProxyModel(QObject *parent = nullptr);

    void setSearch(const QString &text);
    // -1 for every difficulty, else a drops::Difficulty as an int.
    void setDifficulty(int difficulty);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QStringList m_words; // folded
    int m_difficulty = -1;
};

} // namespace dropsui
