#pragma once

#include <functional>
#include <string>

namespace engine {

// Buys products from the platform's store (in-app purchases).
class Purchases {
  public:
    // Called once per Buy, on the main thread, with whether the product was granted.
    using Done = std::function<void(bool granted)>;

    virtual ~Purchases() = default;
    virtual void Buy(const std::string& product, Done done) = 0;
    // True for a stand-in that takes no payment; the game then says so where it sells.
    virtual bool IsTest() const = 0;
};

}  // namespace engine
