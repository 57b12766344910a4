#include "core/ExtraPrefKey.h"

const std::vector<ExtraPrefKey::Spec>& ExtraPrefKey::All() {
    static const std::vector<Spec> all = {
        {KEY_SETTING_VOLUME_SOUND, Type::Int32, 0, 100},
        {KEY_SETTING_VOLUME_MUSIC, Type::Int32, 0, 100},
        {KEY_SETTING_FULLSCREEN, Type::Boolean},
        {KEY_SETTING_LANGUAGE, Type::Text},
    };
    return all;
}
