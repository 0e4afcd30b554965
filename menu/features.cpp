#include "menu/features.h"

#include "engine/opacity.h"
#include "l10n/text_forms.h"

namespace tovalin {

bool isMarked(const FeatureInfo& info, const EngineContext& engine, const RuleTarget& target) {
    return ruleFor(engine, target, info.feature) != nullptr;
}

bool windowItemAvailable(const FeatureInfo& info, const RuleSet& ruleSet,
                         const RuleChoice& choice) {
    return !info.availableFor || givingRule(ruleSet, choice, info.feature) >= 0 ||
           info.availableFor(combinedRule(ruleSet, choice));
}

EditOutcome pinTopmost(EngineContext& engine, const RuleTarget& target, const FeatureValue&) {
    return ruleFor(engine, target, Feature::AlwaysOnTop) ? EditOutcome::Unchanged
                                                         : toggleTopmost(engine, target);
}

EditOutcome unpinTopmost(EngineContext& engine, const RuleTarget& target) {
    return ruleFor(engine, target, Feature::AlwaysOnTop) ? toggleTopmost(engine, target)
                                                         : EditOutcome::Unchanged;
}

EditOutcome setMinimumSizeValue(EngineContext& engine, const RuleTarget& target,
                                const FeatureValue& value) {
    return setMinimumSize(engine, target, value.size.cx, value.size.cy);
}

EditOutcome setMaximumSizeValue(EngineContext& engine, const RuleTarget& target,
                                const FeatureValue& value) {
    return setMaximumSize(engine, target, value.size.cx, value.size.cy);
}

EditOutcome setMoveRegionValue(EngineContext& engine, const RuleTarget& target,
                               const FeatureValue& value) {
    return setMoveRegion(engine, target, value.region);
}

EditOutcome setInitialPositionValue(EngineContext& engine, const RuleTarget& target,
                                    const FeatureValue& value) {
    return setInitialPosition(engine, target, value.position);
}

EditOutcome setOpacityValue(EngineContext& engine, const RuleTarget& target,
                            const FeatureValue& value) {
    return setOpacity(engine, target, value.percent);
}

EditOutcome setClickThroughValue(EngineContext& engine, const RuleTarget& target,
                                 const FeatureValue&) {
    return setClickThrough(engine, target);
}

std::wstring sizeText(const FeatureValue& value) {
    return formatSize(value.size.cx, value.size.cy);
}

std::wstring windowSizeDetail(const RECT& window) {
    return formatSize(window.right - window.left, window.bottom - window.top);
}

std::wstring windowPositionDetail(const RECT& window) {
    return formatPoint(window.left, window.top);
}

std::wstring opacityDetailFor(bool layered, bool attributesRead, BYTE alpha, DWORD flags) {
    if (layered && !attributesRead) {
        return {}; // its own per-pixel alpha: no one number
    }
    const int percent = layered && (flags & LWA_ALPHA) ? percentForAlpha(alpha) : 100;
    return catalogFormat(msg::OpacityPercent, std::to_wstring(percent));
}

std::wstring windowOpacityDetail(HWND window) {
    const bool layered = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    const bool read = layered && GetLayeredWindowAttributes(window, &key, &alpha, &flags);
    return opacityDetailFor(layered, read, alpha, flags);
}

std::wstring regionText(const FeatureValue& value) {
    return formatRect(value.region);
}

std::wstring positionText(const FeatureValue& value) {
    return formatPoint(value.position.x, value.position.y);
}

std::wstring percentText(const FeatureValue& value) {
    return catalogFormat(msg::OpacityPercent, std::to_wstring(value.percent));
}

} // namespace tovalin
