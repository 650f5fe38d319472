// The sound of a received message.
#pragma once

namespace nuv {

// Plays "Sounds\sndMsg.wav" from the program folder when the PlaySound setting is on.
void PlayMessageSound();

}  // namespace nuv
