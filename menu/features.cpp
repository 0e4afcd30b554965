#include "menu/features.h"

namespace tovalin {

MarkKind markFor(const FeatureInfo& info, const EngineContext& engine, const RuleTarget& target) {
    return info.registeredFor(engine, target) ? info.mark : MarkKind::None;
}

} // namespace tovalin
