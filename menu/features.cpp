#include "menu/features.h"

namespace tovalin {

MarkKind markFor(const FeatureInfo& info, const EngineContext& engine, std::wstring_view title) {
    return info.registeredFor(engine, title) ? info.mark : MarkKind::None;
}

} // namespace tovalin
