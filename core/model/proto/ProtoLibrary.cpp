/*
 * Wraps protobuf's own shutdown call, so callers need no protobuf header.
 */
#include "core/model/proto/ProtoLibrary.h"

#include <google/protobuf/message_lite.h>

namespace Velt {

void ShutdownProtoLibrary()
{
    google::protobuf::ShutdownProtobufLibrary();
}

} // namespace Velt
