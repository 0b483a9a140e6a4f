// talvesk-batch: the best split of salary and year-end bonus for every
// employee of a staff list, with the figures the calculator window shows.
#include <string>
#include <vector>

#include "batch_command/batch_command.h"
#include "system/program_arguments.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  return RunBatchCommand(pointers);
}
