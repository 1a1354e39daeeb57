#pragma once
// Every source of the tables as a list to choose from ("The Countess, Hell"), for "what does this
// source drop"; filtered by the drops proxy's search and difficulty.

#include <QAbstractListModel>

#include <vector>

namespace drops {
class DropEngine;
}

namespace dropsui {

class SourceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SourceListModel(QObject *parent = nullptr);

    // `engine` must outlive the list (or the next setEngine); null empties it.
    void setEngine(const drops::DropEngine *engine);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const drops::DropEngine *m_engine = nullptr;
    std::vector<QString> m_labels;
    std::vector<QString> m_search;
};

} // namespace dropsui
