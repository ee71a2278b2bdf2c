#include "game/data/FakeInt.h"

#include <algorithm>
#include <limits>

#include "game/data/RandomSource.h"

namespace tw {
namespace {

// Two's-complement wrap without signed overflow: the two addends' sum.
std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Counting past the 32-bit edge stops there instead of turning a fortune into a debt.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void FakeInt::SetValue(std::int32_t value) {
    offset1 = RandomSource::Get().Range(-500, 500);
    offset2 = Wrap(static_cast<std::int64_t>(value) - offset1);
}

std::int32_t FakeInt::GetValue() const {
    return Wrap(static_cast<std::int64_t>(offset1) + offset2);
}

void FakeInt::Add(std::int32_t add) {
    SetValue(Saturate(static_cast<std::int64_t>(GetValue()) + add));
}

std::string FakeInt::GetString() const {
    return std::to_string(GetValue());
}

void FakeInt::SetMax(std::int32_t value) {
    if (GetValue() < value) SetValue(value);
}

FakeInt operator+(const FakeInt& a, std::int32_t b) {
    return FakeInt(Saturate(static_cast<std::int64_t>(a.GetValue()) + b));
}

FakeInt operator+(std::int32_t a, const FakeInt& b) {
    return b + a;
}

FakeInt operator+(const FakeInt& a, const FakeInt& b) {
    return a + b.GetValue();
}

}  // namespace tw
