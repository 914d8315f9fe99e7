/*
 * Defines the virtual destructor, making builders deletable through the base.
 */
#include "core/sound/TSoundDataSourceBuilder.h"

namespace Velt {

TSoundDataSourceBuilder::~TSoundDataSourceBuilder() = default;

} // namespace Velt
