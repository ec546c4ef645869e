#include "core/device/image_compare.hpp"
