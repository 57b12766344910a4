#pragma once

#include "weapons/Tank.h"

// The second tank (after a reset); its two-barrel gun sits on the template's gun mount.
class GreenTank : public Tank {};
