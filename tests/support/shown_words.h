#pragma once
// The names of the words a filter lets through, found word by word and, for all of them at
// once, through the search index, so that a test can hold both to the same list.

#include "libs/stash/planner.h"

#include <QStringList>

#include <vector>

inline QStringList namesPassing(const std::vector<stash::PlanWord> &words, const stash::WordFilter &filter)
{
    QStringList names;
    for (const stash::PlanWord &w : words)
        if (stash::passes(w, filter))
            names.append(w.name);
    return names;
}

inline QStringList namesMarked(const std::vector<stash::PlanWord> &words, const std::vector<bool> &marks)
{
    QStringList names;
    for (size_t i = 0; i < words.size() && i < marks.size(); ++i)
        if (marks[i])
            names.append(words[i].name);
    return names;
}
