/*
 * Forwards each OnInput call to one WebRequests::Poll.
 */
#include "platform/net/NetModule.h"

#include "platform/net/WebRequests.h"

namespace dino {

void NetModule::OnInput() {
    WebRequests::Poll();
}

}  // namespace dino
