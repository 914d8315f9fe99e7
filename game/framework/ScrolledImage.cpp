/*
 * Defines the class identity of ScrolledImage and its destructor, which has no work of its own.
 */
#include "game/framework/ScrolledImage.h"

VG_DEFINE_ROOT_CLASS(ScrolledImage);

ScrolledImage::~ScrolledImage() = default;
