/*
 * Turns touch, key and text events into state that stays steady for a whole frame. The event calls
 * only append to a queue; a hook early in the Input phase clears last frame's one-frame results
 * and applies the queue in arrival order. One touch at a time is the primary one and drives the
 * single pointer, so mouse-style code and multi-touch code read the same events.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes of UTF-8 text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

Input::Input(Runtime& runtime) : runtime_(runtime) {
    // First in the frame: everything after reads this frame's state.
    hook_ = runtime_.AddPhaseHook(FramePhase::Input, -1000, [this] { BeginFrame(); });
}

Input::~Input() {
    // The hook captures this, so it must not outlive the object.
    runtime_.RemovePhaseHook(hook_);
}

Input& Input::Get() {
    return Runtime::Current().Module<Input>();
}

void Input::PointerDown(int id, Vector2 position) {
    queue_.push_back({Event::Kind::Down, id, position, {}});
}
void Input::PointerMove(int id, Vector2 position) {
    queue_.push_back({Event::Kind::Move, id, position, {}});
}
void Input::PointerUp(int id, Vector2 position) {
    queue_.push_back({Event::Kind::Up, id, position, {}});
}
void Input::ReleaseAll() {
    queue_.push_back({Event::Kind::ReleaseAll, 0, {}, {}});
}
void Input::KeyDown(std::string_view name) {
    queue_.push_back({Event::Kind::KeyDown, 0, {}, Lower(name)});
}
void Input::KeyUp(std::string_view name) {
    queue_.push_back({Event::Kind::KeyUp, 0, {}, Lower(name)});
}
void Input::Text(std::string_view utf8) {
    queue_.push_back({Event::Kind::Text, 0, {}, std::string(utf8)});
}

// Ended touches are skipped because they stay listed until the next frame; an id lifted and
// pressed again within one frame therefore gets a fresh entry.
Touch* Input::FindTouch(int id) {
    for (auto& t : touches_)
        if (t.id == id && t.phase != Touch::Phase::Ended) return &t;
    return nullptr;
}

bool Input::Has(const std::vector<std::string>& v, std::string_view name) {
    return std::find(v.begin(), v.end(), name) != v.end();
}

void Input::BeginFrame() {
    // Lifted fingers are gone; the rest stand still until an event says otherwise.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                   touches_.end());
    for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
    pointer_.pressed = pointer_.released = false;
    down_.clear();
    up_.clear();
    typed_.clear();
    backspaces_ = 0;
    submitted_ = cancelled_ = false;
    // Takes the whole batch out, then clear() puts the moved-from vector into a known empty state
    // for new events.
    auto queue = std::move(queue_);
    queue_.clear();
    for (const auto& e : queue) Apply(e);
    // Runs after all events so that the pointer follows the primary touch's final position,
    // including a touch that became primary during this batch.
    if (hasPrimary_)
        if (auto* t = FindTouch(primary_)) pointer_.position = t->position;
    // Down and Up of a lone touch in one batch leave pressed and released both true, and held
    // false.
    pointer_.held = hasPrimary_;
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Down: {
            if (Touch* t = FindTouch(e.id)) {
                t->position = e.position;
                // Began outranks Moved for the frame, so a touch that lands and moves in one batch
                // is still seen as new.
                if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
                break;
            }
            touches_.push_back({e.id, e.position, e.position, Touch::Phase::Began});
            // Only a touch that finds no primary presses the pointer; a second finger is tracked
            // in touches_ alone.
            if (!hasPrimary_) {
                hasPrimary_ = true;
                primary_ = e.id;
                pointer_.pressed = true;
                pointer_.position = e.position;
                pressPosition_ = e.position;
            }
            break;
        }
        case Event::Kind::Move: {
            if (Touch* t = FindTouch(e.id)) {
                t->position = e.position;
                if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
            }
            // A mouse moving with no button down still moves the pointer (hover).
            if (!hasPrimary_ && e.id == kMouseId) pointer_.position = e.position;
            break;
        }
        case Event::Kind::Up: {
            Touch* t = FindTouch(e.id);
            if (!t) break;
            t->position = e.position;
            // The entry is kept, so this frame's readers can see the Ended phase; the next
            // BeginFrame removes it.
            t->phase = Touch::Phase::Ended;
            if (hasPrimary_ && primary_ == e.id) {
                pointer_.released = true;
                pointer_.position = e.position;
                hasPrimary_ = false;
                // The pointer passes to the first touch still down, without a new press. In that
                // frame released and held are both true.
                for (auto& other : touches_)
                    if (other.phase != Touch::Phase::Ended) {
                        hasPrimary_ = true;
                        primary_ = other.id;
                        break;
                    }
            }
            break;
        }
        case Event::Kind::ReleaseAll: {
            // Applying Up changes phases but neither adds nor removes touches, so the loop stays
            // valid.
            for (auto& t : touches_)
                if (t.phase != Touch::Phase::Ended) Apply({Event::Kind::Up, t.id, t.position, {}});
            // A copy, because each KeyUp erases from held_ during the loop.
            auto held = held_;
            for (auto& k : held) Apply({Event::Kind::KeyUp, 0, {}, k});
            break;
        }
        case Event::Kind::KeyDown:
            // Counted before the held check: three KeyDown events without a KeyUp give three
            // backspaces but one entry in down_.
            if (e.text == "backspace") ++backspaces_;
            if (e.text == "enter") submitted_ = true;
            if (e.text == "escape" || e.text == "back") cancelled_ = true;
            if (Has(held_, e.text)) break;  // auto-repeat: only Backspace counts again
            held_.push_back(e.text);
            down_.push_back(e.text);
            break;
        case Event::Kind::KeyUp:
            // A release without a matching press is ignored, so up_ lists only keys that were
            // held.
            if (!Has(held_, e.text)) break;
            held_.erase(std::find(held_.begin(), held_.end(), e.text));
            up_.push_back(e.text);
            break;
        case Event::Kind::Text:
            typed_ += e.text;
            break;
    }
}

int Input::TouchCount() const {
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != Touch::Phase::Ended;
    }));
}

bool Input::GetKeyDown(std::string_view name) const {
    // Queued names were lowered too, so case does not matter. A key tapped within one batch
    // answers true here and in GetKeyUp, but false in GetKey.
    return Has(down_, Lower(name));
}
bool Input::GetKey(std::string_view name) const {
    return Has(held_, Lower(name));
}
bool Input::GetKeyUp(std::string_view name) const {
    return Has(up_, Lower(name));
}

void Input::SetTextInputActive(bool on) {
    if (on == textActive_) return;
    // Stored before the callback runs, so a nested call with the same value returns at once.
    textActive_ = on;
    if (textToggle_) textToggle_(on);
}

}  // namespace engine
