#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Clock.h"

namespace tw {

class SaveManager;

// Decides, from the dates in the save record and the device clock, whether the daily free spin
// and the weekly free weapon draw are due, and records their use.
class TimeIntercept : public engine::Component {
  public:
    std::string year, mouth, day;
    std::string dailyYear, dailyMouth, dailyDay, dailyHours, dailyMinute, dailySecond;
    bool isFreeLottery = false;
    bool isDailyFreeLottery = false;
    std::string currentDateTime;   // today as dd/MM/yyyy
    std::string currentHoursTime;  // now as dd/MM/yyyy/HH/mm/ss
    int currentHoursDiff = 0;      // whole days since the last free spin, times 24
    std::vector<std::string> beforeDateStr, beforeHoursStr;
    int minute = 0, secound = 0;

    // The record the dates are read from and written to (the hub's save manager).
    SaveManager* saveManager = nullptr;
    // Receives the seconds until the next free spin (the panel switcher's DailyFreeLotteryCD).
    std::function<void(float)> setDailyFreeLotteryCD;
    // The last value handed to setDailyFreeLotteryCD.
    float dailyFreeLotteryCD = 0;

    void GetFreeDailyLotteryTime();
    void SaveFreeTimeFunc();
    void GetFreeWeaponLotteryTime();
    void SaveTimeFunc();

    void DailyFreeLottery();
    void IsFreeLottery();

    // The stored texts: "dd/MM/yyyy/HH/mm/ss" and "dd/MM/yyyy", and back; a text that does not
    // read as a real date (and time) gives nothing.
    static std::string FormatDateTime(const engine::CivilTime& t);
    static std::string FormatDate(const engine::CivilTime& t);
    static std::optional<engine::CivilTime> ParseDateTime(const std::string& text);
    static std::optional<engine::CivilTime> ParseDate(const std::string& text);
};

}  // namespace tw
