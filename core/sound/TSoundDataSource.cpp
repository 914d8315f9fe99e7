/*
 * Defines the interface's virtual destructor, making sources deletable through the base.
 */
#include "core/sound/TSoundDataSource.h"

namespace Velt {

TSoundDataSource::~TSoundDataSource() = default;

} // namespace Velt
