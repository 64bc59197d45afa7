#include "model/items/stat_buff_item_effect.h"

namespace greyfen {

std::string StatBuffItemEffect::GetDescription() { return {}; }

}  // namespace greyfen
