#pragma once

#include <string>
#include <vector>

#include "engine/platform/Purchases.h"

namespace engine {

// The purchase stand-in of desktops and tests: every purchase is granted (or refused, when
// told so) at once, no payment is taken, and each one is remembered and logged as a test.
class TestPurchases : public Purchases {
  public:
    explicit TestPurchases(bool grant = true) : grant(grant) {}

    void Buy(const std::string& product, Done done) override;
    bool IsTest() const override { return true; }

    bool grant;
    std::vector<std::string> bought;
};

}  // namespace engine
