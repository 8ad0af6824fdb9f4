#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ulvo {

// An ordered collection with 1-based positions and an optional string key per item. Items are
// shared: the collection holds references, and an item lives as long as anything refers to it.
template <class T> class KeyedCollection
{
public:
    using ItemPtr = std::shared_ptr<T>;

private:
    struct Entry
    {
        std::string key;
        ItemPtr item;
    };

public:
    int Count() const { return static_cast<int>(entries_.size()); }

    // Appends an item. A key the collection already holds is refused (returns false, nothing
    // added); an empty key means "no key".
    bool Add(ItemPtr item, const std::string &key = {})
    {
        if (!key.empty() && Find(key) != nullptr) {
            return false;
        }
        entries_.push_back({key, std::move(item)});
        return true;
    }

    // The item at a 1-based position, or null outside 1..Count.
    ItemPtr Item(int position) const
    {
        if (position < 1 || position > Count()) {
            return nullptr;
        }
        return entries_[position - 1].item;
    }

    // The item filed under a key, or null when no item has that key.
    ItemPtr Item(const std::string &key) const
    {
        const Entry *entry = Find(key);
        return entry ? entry->item : nullptr;
    }

    bool Exists(const std::string &key) const { return Find(key) != nullptr; }

    // Removes the item at a 1-based position; positions outside 1..Count change nothing.
    void Remove(int position)
    {
        if (position >= 1 && position <= Count()) {
            entries_.erase(entries_.begin() + (position - 1));
        }
    }

    // Iteration in order, yielding the shared items.
    class const_iterator
    {
    public:
        using Base = typename std::vector<Entry>::const_iterator;
        explicit const_iterator(Base base) : base_(base) {}
        const ItemPtr &operator*() const { return base_->item; }
        const_iterator &operator++()
        {
            ++base_;
            return *this;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        Base base_;
    };
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

private:
    const Entry *Find(const std::string &key) const
    {
        if (key.empty()) {
            return nullptr;
        }
        for (const Entry &entry : entries_) {
            if (entry.key == key) {
                return &entry;
            }
        }
        return nullptr;
    }

    std::vector<Entry> entries_;
};

// The emptying pattern of every owner: read the count once, then that many times clear the
// first item and remove it. Nested owners therefore empty depth-first.
template <class T> void EmptyCollection(KeyedCollection<T> &collection)
{
    const int count = collection.Count();
    for (int i = 0; i < count; ++i) {
        if (auto first = collection.Item(1)) {
            first->Clear();
        }
        collection.Remove(1);
    }
}

} // namespace ulvo
