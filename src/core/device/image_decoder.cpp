#include "core/device/image_decoder.hpp"
