#pragma once
// "What does this source drop": the chance per kill of each of the 33 runes for one source.

#include <QAbstractTableModel>

#include <array>

namespace drops {
class DropEngine;
}

namespace dropsui {

class SourceRunesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RuneColumn, ChanceColumn, PercentColumn, ColumnCount };

    explicit SourceRunesModel(QObject *parent = nullptr);

    // The source's chances at /players and party; a source of -1 (or no engine) empties it.
    void setSource(const drops::DropEngine *engine, int source, int players, int party);
    int source() const { return m_source; }
    double chance(int rune) const { return m_chances[size_t(rune - 1)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int m_source = -1;
    std::array<double, 33> m_chances{};
};

} // namespace dropsui
