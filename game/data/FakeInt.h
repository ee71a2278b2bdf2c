#pragma once

#include <cstdint>
#include <string>

namespace tw {

// A 32-bit counter held as two addends, re-drawn on every write, so that its plain value never
// sits in memory as one word.
class FakeInt {
  public:
    std::int32_t offset1 = 0;
    std::int32_t offset2 = 0;

    FakeInt() { SetValue(0); }
    FakeInt(std::int32_t value) { SetValue(value); }

    void SetValue(std::int32_t value);
    std::int32_t GetValue() const;
    // Additions stop at the 32-bit limits instead of wrapping.
    void Add(std::int32_t add);
    std::string GetString() const;
    // Raises the value to value when it is smaller.
    void SetMax(std::int32_t value);

    friend FakeInt operator+(const FakeInt& a, std::int32_t b);
    friend FakeInt operator+(std::int32_t a, const FakeInt& b);
    friend FakeInt operator+(const FakeInt& a, const FakeInt& b);
};

}  // namespace tw
