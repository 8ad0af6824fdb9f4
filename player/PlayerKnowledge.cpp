/*
 * Restores the module state to a default-built value.
 */
#include "player/PlayerKnowledge.h"

namespace ulvo {

void ResetPlayerKnowledge()
{
    Knowledge() = PlayerKnowledge{};
}

} // namespace ulvo
