/*
 * Supplies the class identity definition and the out-of-line virtual destructor.
 */
#include "game/framework/widgets/ScrolledImage.h"

VG_DEFINE_ROOT_CLASS(ScrolledImage);

ScrolledImage::~ScrolledImage() = default;
