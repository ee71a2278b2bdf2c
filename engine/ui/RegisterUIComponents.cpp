/*
 * Tells the component registry which UI components exist, under which names data refers to them,
 * and how each field is read from JSON and copied from one instance to another. Plain members go
 * through Field; enums, values behind setters and members that need a follow-up step go through
 * Custom, which takes a reading and a copying function. The helpers at the top bundle fields that
 * several components share through a base class. RegisterUIComponents runs through the components
 * one after another.
 */
#include "engine/ui/RegisterUIComponents.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpenCloseAnimation.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Compares without regard to case. The length test comes before a[n] is read, so a shorter a fails
// there, and the final comparison rejects a longer one: "Nonex" matches all of "None" but has a
// character left. The casts are needed because std::tolower is undefined for negative char values.
bool SameName(const std::string& a, const char* b) {
    size_t n = 0;
    for (; b[n]; ++n)
        if (n >= a.size() || std::tolower(static_cast<unsigned char>(a[n])) !=
                                 std::tolower(static_cast<unsigned char>(b[n])))
            return false;
    return n == a.size();
}

// An enum written as its name (any case) or its number.
template <typename E, size_t N>
bool ReadEnum(const nlohmann::json& j, E& out, const std::array<const char*, N>& names,
              ReadContext& ctx) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v >= static_cast<int>(N)) return FieldIO::Fail(ctx, "value out of range");
        // A number is the enum's value itself, so the order of names must follow the enum's
        // values, starting at 0. With {"None", "ColorTint"}, 1 selects ColorTint and 2 is out of
        // range.
        out = static_cast<E>(v);
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (SameName(s, names[i])) {
                out = static_cast<E>(i);
                return true;
            }
    }
    // Reached by a string that matches no name and by JSON that is neither a string nor an
    // integer, such as 1.5. out is left unchanged, and the message lists the choices, as in
    // "expected one of None, ColorTint".
    std::string list;
    for (auto* n : names) list += std::string(list.empty() ? "" : ", ") + n;
    return FieldIO::Fail(ctx, "expected one of " + list);
}

// C is separate from T so that a member of a base class can be registered for a derived component,
// as with Selectable::transition on a Slider. The reader captures names by value, because callers
// pass temporary arrays that are gone once registration returns.
template <typename T, typename C, typename E, size_t N>
void Enum(ComponentTypeBuilder<T>& b, const std::string& name, E C::*member,
          const std::array<const char*, N>& names) {
    b.Custom(
        name,
        [member, names](T& t, const nlohmann::json& j, ReadContext& ctx) {
            return ReadEnum(j, t.*member, names, ctx);
        },
        [member](const T& s, T& d, const RemapContext&) { d.*member = s.*member; });
}

// Fields that Button, Slider, Scrollbar and InputField share through Selectable.
template <typename T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    b.Custom(
         "interactable",
         [](T& t, const nlohmann::json& j, ReadContext& ctx) {
             // Read into a local first, so a value that fails to read returns before the setter is
             // called. Both reading and copying use SetInteractable instead of writing a member.
             bool v = true;
             if (!FieldIO::Read(j, v, ctx)) return false;
             t.SetInteractable(v);
             return true;
         },
         [](const T& s, T& d, const RemapContext&) { d.SetInteractable(s.Interactable()); })
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedScale", &Selectable::pressedScale);
    Enum(b, "transition", &Selectable::transition, std::array{"None", "ColorTint"});
}

// Shared by Image and Text. The member pointers belong to Graphic, so each component registered
// with this must derive from it.
template <typename T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// The position in the array becomes the enum value, so entries must not be reordered:
// "MiddleCenter" is 4, and data may hold that number instead of the name.
constexpr std::array kAlignments{"UpperLeft",  "UpperCenter",  "UpperRight",
                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
// Used for both Slider::direction and Scrollbar::direction, so the two enums must number their
// directions in this same order.
constexpr std::array kDirections{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};

// Writes the member directly instead of calling the public setter, which would sync the tree for
// each field read. Marking the rectangle dirty lets one layout pass apply all the fields together.
// The member pointers name private fields; they are formed in RegisterUIComponents, which is a
// friend of RectTransform, so this helper needs no access of its own.
template <typename T>
void Vec2(ComponentTypeBuilder<T>& b, const std::string& name, Vector2 RectTransform::*member) {
    b.Custom(
        name,
        [member](T& t, const nlohmann::json& j, ReadContext& ctx) {
            if (!FieldIO::Read(j, t.*member, ctx)) return false;
            t.SetLayoutDirty();  // read after the rectangle may have been placed
            return true;
        },
        [member](const T& s, T& d, const RemapContext&) {
            d.*member = s.*member;
            d.SetLayoutDirty();
        });
}

}  // namespace

// The strings are the keys that data uses, and some differ from the C++ names: UIImage is
// registered as "Image", RectMask as "Mask", and UIImage::type as "imageType". Changing one breaks
// the data that uses it. Where a builder is needed by a helper it gets a name and a block of its
// own, since the helpers take it by non-const reference.
void RegisterUIComponents() {
    auto& reg = ComponentRegistry::Instance();

    {
        auto b = reg.Add<RectTransform>("RectTransform");
        Vec2(b, "anchorMin", &RectTransform::anchorMin_);
        Vec2(b, "anchorMax", &RectTransform::anchorMax_);
        Vec2(b, "pivot", &RectTransform::pivot_);
        Vec2(b, "sizeDelta", &RectTransform::sizeDelta_);
        b.Custom(
            "anchoredPosition",
            [](RectTransform& t, const nlohmann::json& j, ReadContext& ctx) {
                Vector2 v;
                if (!FieldIO::Read(j, v, ctx)) return false;
                // Going through LoadAnchoredPosition sets pending_, so the loaded value wins over
                // the transform's position at the next sync.
                t.LoadAnchoredPosition(v);
                return true;
            },
            [](const RectTransform& s, RectTransform& d, const RemapContext&) {
                // Copies the anchors, pivot and size along with the position, so the result does
                // not depend on whether the four fields above were copied before or after this
                // one.
                d.CopyLayoutFrom(s);
            });
    }
    reg.Add<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scale", &Canvas::scale)
        .Field("sortingOrder", &Canvas::sortingOrder);
    reg.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // RectMask holds no data, so its presence on an object is all there is to load.
    reg.Add<RectMask>("Mask");
    reg.Add<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold);

    {
        auto b = reg.Add<UIImage>("Image");
        GraphicFields(b);
        b.Field("sprite", &UIImage::sprite)
            .Field("fillOrigin", &UIImage::fillOrigin)
            .Field("fillAmount", &UIImage::fillAmount)
            .Field("fillClockwise", &UIImage::fillClockwise)
            .Field("preserveAspect", &UIImage::preserveAspect)
            .Field("pixelsPerUnitMultiplier", &UIImage::pixelsPerUnitMultiplier);
        Enum(b, "imageType", &UIImage::type, std::array{"Simple", "Sliced", "Tiled", "Filled"});
        // As with the other enums, the names stand in the order of the enum's values: "Radial90"
        // is 2 and "Radial360" is 4.
        Enum(b, "fillMethod", &UIImage::fillMethod,
             std::array{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    }
    {
        auto b = reg.Add<Text>("Text");
        GraphicFields(b);
        b.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("wrap", &Text::wrap)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("bold", &Text::bold)
            .Field("outline", &Text::outline)
            .Field("outlineColor", &Text::outlineColor)
            .Field("outlineWidth", &Text::outlineWidth);
        Enum(b, "alignment", &Text::alignment, kAlignments);
    }
    {
        auto b = reg.Add<Button>("Button");
        SelectableFields(b);
        b.Field("onClick", &Button::onClick);
    }
    {
        auto b = reg.Add<Slider>("Slider");
        SelectableFields(b);
        b.Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("wholeNumbers", &Slider::wholeNumbers);
        Enum(b, "direction", &Slider::direction, kDirections);
        // Reads and copies the stored numbers without calling any Slider method, so minValue,
        // maxValue and value are not compared with each other here and may come in any order. The
        // inner functions capture m by value because they are kept after num is gone.
        auto num = [&b](const std::string& name, float Slider::*m) {
            b.Custom(
                name,
                [m](Slider& t, const nlohmann::json& j, ReadContext& ctx) {
                    return FieldIO::Read(j, t.*m, ctx);
                },
                [m](const Slider& s, Slider& d, const RemapContext&) { d.*m = s.*m; });
        };
        num("minValue", &Slider::minValue_);
        num("maxValue", &Slider::maxValue_);
        num("value", &Slider::value_);
    }
    {
        auto b = reg.Add<Scrollbar>("Scrollbar");
        SelectableFields(b);
        b.Field("handleRect", &Scrollbar::handleRect)
            .Field("numberOfSteps", &Scrollbar::numberOfSteps);
        Enum(b, "direction", &Scrollbar::direction, kDirections);
        // The same direct access for Scrollbar; a separate lambda is needed because a pointer to a
        // Slider member cannot refer to a Scrollbar member.
        auto num = [&b](const std::string& name, float Scrollbar::*m) {
            b.Custom(
                name,
                [m](Scrollbar& t, const nlohmann::json& j, ReadContext& ctx) {
                    return FieldIO::Read(j, t.*m, ctx);
                },
                [m](const Scrollbar& s, Scrollbar& d, const RemapContext&) { d.*m = s.*m; });
        };
        num("value", &Scrollbar::value_);
        num("size", &Scrollbar::size_);
    }
    {
        auto b = reg.Add<ScrollRect>("ScrollRect");
        b.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("elasticity", &ScrollRect::elasticity)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate)
            .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
            .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
        // Data may give 0, 1 or 2 instead of "Unrestricted", "Elastic" or "Clamped".
        Enum(b, "movementType", &ScrollRect::movementType,
             std::array{"Unrestricted", "Elastic", "Clamped"});
    }
    {
        auto b = reg.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
        // Padding and childAlignment come from the LayoutGroup base and are registered again for
        // the grid below, while each of the two groups has a spacing member of its own.
        b.Field("padding", &LayoutGroup::padding)
            .Field("spacing", &VerticalLayoutGroup::spacing)
            .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
        Enum(b, "childAlignment", &LayoutGroup::childAlignment, kAlignments);
    }
    {
        auto b = reg.Add<GridLayoutGroup>("GridLayoutGroup");
        b.Field("padding", &LayoutGroup::padding)
            .Field("cellSize", &GridLayoutGroup::cellSize)
            .Field("spacing", &GridLayoutGroup::spacing)
            .Field("constraintCount", &GridLayoutGroup::constraintCount);
        Enum(b, "childAlignment", &LayoutGroup::childAlignment, kAlignments);
        Enum(b, "constraint", &GridLayoutGroup::constraint,
             std::array{"Flexible", "FixedColumnCount", "FixedRowCount"});
    }
    // The ease is registered as plain text and looked up whenever a pose is applied, with OutQuad
    // as the fallback, so an unknown name is not rejected by a check here. The onFinished callback
    // is a std::function and is left out, so it has to be set from code.
    reg.Add<OpenCloseAnimation>("OpenCloseAnimation")
        .Field("duration", &OpenCloseAnimation::duration)
        .Field("delay", &OpenCloseAnimation::delay)
        .Field("ease", &OpenCloseAnimation::ease)
        .Field("startOpen", &OpenCloseAnimation::startOpen)
        .Field("deactivateWhenClosed", &OpenCloseAnimation::deactivateWhenClosed)
        .Field("animatePosition", &OpenCloseAnimation::animatePosition)
        .Field("closedPosition", &OpenCloseAnimation::closedPosition)
        .Field("openPosition", &OpenCloseAnimation::openPosition)
        .Field("animateScale", &OpenCloseAnimation::animateScale)
        .Field("closedScale", &OpenCloseAnimation::closedScale)
        .Field("openScale", &OpenCloseAnimation::openScale)
        .Field("animateRotation", &OpenCloseAnimation::animateRotation)
        .Field("closedRotation", &OpenCloseAnimation::closedRotation)
        .Field("openRotation", &OpenCloseAnimation::openRotation)
        .Field("animateAlpha", &OpenCloseAnimation::animateAlpha)
        .Field("closedAlpha", &OpenCloseAnimation::closedAlpha)
        .Field("openAlpha", &OpenCloseAnimation::openAlpha)
        .Field("onOpened", &OpenCloseAnimation::onOpened)
        .Field("onClosed", &OpenCloseAnimation::onClosed);
    {
        auto b = reg.Add<InputField>("InputField");
        SelectableFields(b);
        b.Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("readOnly", &InputField::readOnly)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("onEndEdit", &InputField::onEndEdit);
        // Reads and copies text_ directly, so no InputField method runs while the text is loaded,
        // and characterLimit is not applied at this point.
        b.Custom(
            "text",
            [](InputField& t, const nlohmann::json& j, ReadContext& ctx) {
                return FieldIO::Read(j, t.text_, ctx);
            },
            [](const InputField& s, InputField& d, const RemapContext&) { d.text_ = s.text_; });
    }
}

}  // namespace engine
