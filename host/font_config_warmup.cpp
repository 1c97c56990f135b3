/*
 * Runs FcInit through std::async, whose future blocks in its destructor until it returns.
 */
#include "font_config_warmup.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmup::FontConfigWarmup() : m_done(std::async(std::launch::async, [] { FcInit(); })) {}
