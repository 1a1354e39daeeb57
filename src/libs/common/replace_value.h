#pragma once
// Setting a value that others follow (a filter, a choice): only a new value is stored, and the
// caller learns whether it must tell them.

#include <utility>

// Stores `value` in `member` when it differs; true when it did.
template <typename T, typename U>
bool replaceValue(T &member, U &&value)
{
    if (member == value)
        return false;
    member = std::forward<U>(value);
    return true;
}
