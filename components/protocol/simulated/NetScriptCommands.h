// The script commands that drive the simulated network ("net login", "net message UIN TEXT",
// ...). They act on the protocol object that speaks through a simulated network; each
// returns once the network's answer has reached the program.
#pragma once

class CREDAzezovev;

namespace protocol {

// Registers the commands (once), so that a script naming them can be read before the
// protocol object exists.
void RegisterScriptCommands();
// Registers the commands (once) and makes `protocol` the one they drive.
void SetScriptTarget(CREDAzezovev* protocol);
// Forgets `protocol` if it is the target.
void ClearScriptTarget(CREDAzezovev* protocol);

}  // namespace protocol
