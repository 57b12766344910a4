#include "platform/frame/Color.h"
