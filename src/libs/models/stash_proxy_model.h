#pragma once

#include "libs/models/stash_table_model.h"

#include <QSortFilterProxyModel>

#include <vector>

// Shows the rows the filters let through. Sorting by a column heading is handed to the model,
// which keeps its rows in order; the proxy keeps that order.
class StashProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    StashProxyModel(StashTableModel &model, const stash::StashSession &session, QObject *parent = nullptr);

    // Filter everything anew in one pass (after the filters changed).
    void refilter() { invalidate(); }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    StashTableModel &m_model;
    const std::vector<bool> &m_shown;
};
