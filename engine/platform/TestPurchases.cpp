/*
 * Answers a purchase by calling done before Buy returns; a granted product is already in bought by
 * then.
 */
#include "engine/platform/TestPurchases.h"

#include "engine/core/Log.h"

namespace engine {

void TestPurchases::Buy(const std::string& product, Done done) {
    Log::Write("Purchases: test purchase of ", product, grant ? " granted" : " refused",
               " (no payment taken)");
    if (grant) bought.push_back(product);
    if (done) done(grant);
}

}  // namespace engine
