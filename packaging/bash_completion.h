#pragma once

#include <string>

namespace duvo::packaging {

// The bash completion of duvo: the commands of `duvo help`, each command's options and the values of
// their arguments as its usage names them; files where the usage asks for FILE or PATH.
std::string DuvoBashCompletion();

}  // namespace duvo::packaging
