#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace base::variant {

// A map from string keys to values in two flat arrays: the members in the order they were
// added, and a slot per member sorted by key (the member's position and its key's first
// bytes). Iteration visits keys in the same byte-wise order as std::map<std::string, V>. A
// lookup is a binary search over the small slot array that rarely reads a key; adding a member
// moves a few slots, not the members; a map costs two allocations, not one per member.
//
// Unlike std::map, adding or erasing invalidates every iterator and reference into the map.
// Duplicate keys in a constructor's input keep the first, as std::map does.
template <typename V>
class FlatMap {
  struct Slot {
    // The key's first 4 bytes, big-endian, zero-padded: comparing two prefixes orders two keys
    // as comparing the keys does, unless the prefixes are equal.
    uint32_t prefix;
    uint32_t index;  // in entries_
  };

 public:
  using key_type = std::string;
  using mapped_type = V;
  using value_type = std::pair<std::string, V>;
  using size_type = size_t;
  using difference_type = ptrdiff_t;
  using Entries = std::vector<value_type>;

  template <bool kConst>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = FlatMap::value_type;
    using difference_type = ptrdiff_t;
    using pointer = std::conditional_t<kConst, const value_type*, value_type*>;
    using reference = std::conditional_t<kConst, const value_type&, value_type&>;

    Iter() = default;
    template <bool kOtherConst, typename = std::enable_if_t<kConst && !kOtherConst>>
    Iter(const Iter<kOtherConst>& other) : entries_(other.entries_), slot_(other.slot_) {}

    reference operator*() const { return entries_[slot_->index]; }
    pointer operator->() const { return &entries_[slot_->index]; }
    reference operator[](difference_type n) const { return entries_[slot_[n].index]; }
    Iter& operator++() { return ++slot_, *this; }
    Iter& operator--() { return --slot_, *this; }
    Iter operator++(int) { return Iter(entries_, slot_++); }
    Iter operator--(int) { return Iter(entries_, slot_--); }
    Iter& operator+=(difference_type n) { return slot_ += n, *this; }
    Iter& operator-=(difference_type n) { return slot_ -= n, *this; }
    friend Iter operator+(Iter it, difference_type n) { return it += n; }
    friend Iter operator+(difference_type n, Iter it) { return it += n; }
    friend Iter operator-(Iter it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.slot_ - b.slot_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.slot_ == b.slot_; }
    friend bool operator!=(const Iter& a, const Iter& b) { return a.slot_ != b.slot_; }
    friend bool operator<(const Iter& a, const Iter& b) { return a.slot_ < b.slot_; }
    friend bool operator>(const Iter& a, const Iter& b) { return a.slot_ > b.slot_; }
    friend bool operator<=(const Iter& a, const Iter& b) { return a.slot_ <= b.slot_; }
    friend bool operator>=(const Iter& a, const Iter& b) { return a.slot_ >= b.slot_; }

   private:
    friend class FlatMap;
    friend class Iter<!kConst>;
    Iter(pointer entries, const Slot* slot) : entries_(entries), slot_(slot) {}

    pointer entries_ = nullptr;
    const Slot* slot_ = nullptr;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  FlatMap() = default;
  FlatMap(std::initializer_list<value_type> entries) : FlatMap(entries.begin(), entries.end()) {}
  // Also takes the std::map-style pair<const std::string, V>.
  template <typename P, typename = std::enable_if_t<std::is_constructible_v<value_type, const P&>>>
  FlatMap(std::initializer_list<P> entries) : FlatMap(entries.begin(), entries.end()) {}
  FlatMap(const std::map<std::string, V>& entries) : FlatMap(entries.begin(), entries.end()) {}
  template <typename It, typename = typename std::iterator_traits<It>::iterator_category>
  FlatMap(It first, It last) {
    Adopt(Entries(first, last), /*keep_last=*/false);
  }
  // Takes entries in any order; of duplicate keys the last one given stays (as when assigning in turn).
  static FlatMap FromUnsorted(Entries entries) {
    FlatMap map;
    map.Adopt(std::move(entries), /*keep_last=*/true);
    return map;
  }

  iterator begin() { return iterator(entries_.data(), order_.data()); }
  iterator end() { return iterator(entries_.data(), order_.data() + order_.size()); }
  const_iterator begin() const { return const_iterator(entries_.data(), order_.data()); }
  const_iterator end() const { return const_iterator(entries_.data(), order_.data() + order_.size()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  bool empty() const { return order_.empty(); }
  size_type size() const { return order_.size(); }
  void clear() {
    entries_.clear();
    order_.clear();
  }
  void reserve(size_type n) {
    entries_.reserve(n);
    order_.reserve(n);
  }
  void swap(FlatMap& other) noexcept {
    entries_.swap(other.entries_);
    order_.swap(other.order_);
  }

  iterator lower_bound(std::string_view key) { return begin() + LowerSlot(key, Prefix(key)); }
  const_iterator lower_bound(std::string_view key) const { return begin() + LowerSlot(key, Prefix(key)); }
  iterator find(std::string_view key) { return begin() + FindSlot(key); }
  const_iterator find(std::string_view key) const { return begin() + FindSlot(key); }
  size_type count(std::string_view key) const { return FindSlot(key) != size() ? 1 : 0; }
  bool contains(std::string_view key) const { return FindSlot(key) != size(); }

  // Adds a member only when the key is missing; returns the member and whether it was added.
  template <typename... Args>
  std::pair<iterator, bool> try_emplace(std::string_view key, Args&&... args) {
    const uint32_t prefix = Prefix(key);
    const size_t slot = LowerSlot(key, prefix);
    if (slot != size() && Holds(order_[slot], key, prefix)) return {begin() + slot, false};
    if (entries_.capacity() == 0) reserve(kFirstCapacity);
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    order_.insert(order_.begin() + slot, Slot{prefix, static_cast<uint32_t>(entries_.size() - 1)});
    return {begin() + slot, true};
  }
  template <typename K, typename... Args>
  std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
    return try_emplace(std::string_view(key), std::forward<Args>(args)...);
  }
  std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }
  template <typename M>
  std::pair<iterator, bool> insert_or_assign(std::string_view key, M&& value) {
    auto result = try_emplace(key, std::forward<M>(value));
    if (!result.second) result.first->second = std::forward<M>(value);
    return result;
  }
  V& operator[](std::string_view key) { return try_emplace(key).first->second; }

  size_type erase(std::string_view key) {
    const size_t slot = FindSlot(key);
    if (slot == size()) return 0;
    EraseSlot(slot);
    return 1;
  }
  // Returns the member that followed the erased one.
  iterator erase(const_iterator pos) {
    const size_t slot = static_cast<size_t>(pos.slot_ - order_.data());
    EraseSlot(slot);
    return begin() + slot;
  }

  friend bool operator==(const FlatMap& a, const FlatMap& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator!=(const FlatMap& a, const FlatMap& b) { return !(a == b); }

 private:
  static uint32_t Prefix(std::string_view key) {
    unsigned char b[4] = {};
    if (key.size() >= 4) {
      std::memcpy(b, key.data(), 4);
    } else {
      for (size_t i = 0; i < key.size(); ++i) b[i] = static_cast<unsigned char>(key[i]);
    }
    return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
  }
  bool Holds(const Slot& slot, std::string_view key, uint32_t prefix) const {
    return slot.prefix == prefix && entries_[slot.index].first == key;
  }
  // The first slot whose key is not less than key.
  size_t LowerSlot(std::string_view key, uint32_t prefix) const {
    auto it = std::lower_bound(order_.begin(), order_.end(), key, [&](const Slot& slot, std::string_view k) {
      return slot.prefix != prefix ? slot.prefix < prefix : std::string_view(entries_[slot.index].first) < k;
    });
    return static_cast<size_t>(it - order_.begin());
  }
  // The slot holding key, or size() when it is missing.
  size_t FindSlot(std::string_view key) const {
    const uint32_t prefix = Prefix(key);
    const size_t slot = LowerSlot(key, prefix);
    return slot != size() && Holds(order_[slot], key, prefix) ? slot : size();
  }
  void EraseSlot(size_t slot) {
    const uint32_t index = order_[slot].index;
    order_.erase(order_.begin() + slot);
    // Fill the hole with the last member so that only one slot changes.
    const uint32_t last = static_cast<uint32_t>(entries_.size() - 1);
    if (index != last) {
      entries_[index] = std::move(entries_.back());
      std::find_if(order_.begin(), order_.end(), [last](const Slot& s) { return s.index == last; })->index = index;
    }
    entries_.pop_back();
  }
  void Adopt(Entries entries, bool keep_last) {
    auto by_key = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    std::stable_sort(entries.begin(), entries.end(), by_key);
    // Equal keys are now adjacent and in input order.
    auto out = entries.begin();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (out != entries.begin() && (out - 1)->first == it->first) {
        if (keep_last) *(out - 1) = std::move(*it);
        continue;
      }
      if (out != it) *out = std::move(*it);
      ++out;
    }
    entries.erase(out, entries.end());
    entries_ = std::move(entries);
    order_.clear();
    order_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
      order_.push_back(Slot{Prefix(entries_[i].first), static_cast<uint32_t>(i)});
    }
  }

  static constexpr size_t kFirstCapacity = 8;
  Entries entries_;         // in the order they were added
  std::vector<Slot> order_;  // sorted by key
};

}  // namespace base::variant
