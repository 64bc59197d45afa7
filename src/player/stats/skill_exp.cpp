#include "player/stats/skill_exp.h"

#include "core/helpers/rounding.h"

namespace greyfen {

SkillExp::SkillExp(StatsSystem::LimitedStat& connectedLimitedStat, int currentExp, bool isWeapon) : IsWeapon(isWeapon) {
    LoadValues(connectedLimitedStat, currentExp);
}

void SkillExp::LoadValues(StatsSystem::LimitedStat& connectedLimitedStat, int currentExp) {
    this->connectedLimitedStat = &connectedLimitedStat;
    exp = currentExp;
    SkillLevel = TruncateToInt(connectedLimitedStat.Value());
}

int SkillExp::Threshold(int level) const {
    const long long threshold = IsWeapon ? 2LL * level * level + 100 : 120LL * level + 10;
    return ClampToInt32(static_cast<double>(threshold));
}

void SkillExp::SetExp(int value) {
    exp = value;
    OnExpChanged.Raise(*this);
    while (exp > Threshold(SkillLevel)) {
        if (static_cast<float>(SkillLevel) < connectedLimitedStat->maxValue.Value()) {
            exp -= Threshold(SkillLevel);
            SkillLevel += 1;
            // The stat shows the new level before the skills are written, so that the file never holds the
            // old level with the experience already spent.
            connectedLimitedStat->SetValue(static_cast<float>(SkillLevel));
            if (SaveSkillStats) SaveSkillStats();
            OnExpChanged.Raise(*this);
        } else {
            exp = Threshold(SkillLevel);
            break;
        }
    }
    connectedLimitedStat->SetValue(static_cast<float>(SkillLevel));
}

}  // namespace greyfen
