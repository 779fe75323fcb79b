#pragma once

// Searching lists of records by one of their members.

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace KTUtils {

/// The first record whose `member` has the value, or null.
template <class List, class Member, class Value>
auto* findBy(List& records, Member member, const Value& value) {
    const auto found = std::ranges::find(records, value, member);
    return found == records.end() ? nullptr : &*found;
}

/// The first record with the key. When there is none, a fresh one is appended and given the key.
template <class Record>
Record& findOrAppend(std::vector<Record>& records, int Record::*member, int key) {
    if (Record* found = findBy(records, member, key)) return *found;
    records.emplace_back().*member = key;
    return records.back();
}

/// Copies of all the records with the key, in list order.
template <class Record, class Member>
std::vector<Record> selectBy(const std::vector<Record>& records, Member member, int key) {
    std::vector<Record> selected;
    std::ranges::copy_if(
        records, std::back_inserter(selected), [key](int other) { return other == key; }, member);
    return selected;
}

} // namespace KTUtils
