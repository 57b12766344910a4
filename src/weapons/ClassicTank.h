#pragma once

#include "weapons/Tank.h"

// The first tank; it carries the classic gun. Everything else is the tank's own behaviour.
class ClassicTank : public Tank {};
