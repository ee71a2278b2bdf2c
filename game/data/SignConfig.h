#pragma once

namespace tw {

// One row of "sign_config": the gift of one day of the sign-in cycle.
class SignConfig {
  public:
    int date = 0;
    int type = 0;
    int quantity = 0;
};

}  // namespace tw
