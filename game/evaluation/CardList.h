#pragma once
// A list of card references stored in place. Hands, suit and rank lists, candidates and melds all
// fit, so evaluating a hand never touches the heap.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>

#include "game/evaluation/CardCounts.h"

namespace game {

class CardList {
 public:
  // A meld list can hold one card more than a hand: a sequence of eleven that gets a card laid off
  // on it at the end of the hand.
  static constexpr int kCapacity = kMaxCardsInHand + 1;

  CardList() = default;
  CardList(std::initializer_list<int> cardRefs) {
    for (int c : cardRefs) push_back(c);
  }

  int size() const { return count; }
  bool empty() const { return count == 0; }
  int operator[](int i) const { return items[i]; }
  int& operator[](int i) { return items[i]; }
  int front() const { return items[0]; }
  int back() const { return items[count - 1]; }
  const int* begin() const { return items.data(); }
  const int* end() const { return items.data() + count; }
  int* begin() { return items.data(); }
  int* end() { return items.data() + count; }

  void clear() { count = 0; }

  void push_back(int cardRef) {
    if (count == kCapacity) throw std::length_error("CardList: more than 12 cards");
    items[count++] = cardRef;
  }

  // Inserts before `position`; 0 puts the card at the front.
  void insert(int position, int cardRef) {
    if (count == kCapacity) throw std::length_error("CardList: more than 12 cards");
    std::copy_backward(begin() + position, end(), end() + 1);
    items[position] = cardRef;
    ++count;
  }

  void erase(int position) {
    std::copy(begin() + position + 1, end(), begin() + position);
    --count;
  }

  // Removes the first occurrence; false when the card is not in the list.
  bool remove(int cardRef) {
    const int i = indexOf(cardRef);
    if (i < 0) return false;
    erase(i);
    return true;
  }

  int indexOf(int cardRef) const {
    for (int i = 0; i < count; ++i) {
      if (items[i] == cardRef) return i;
    }
    return -1;
  }

  bool contains(int cardRef) const { return indexOf(cardRef) >= 0; }

  friend bool operator==(const CardList& a, const CardList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<int, kCapacity> items{};
  int count = 0;
};

}  // namespace game
