/*
 * Parses the arguments after the program name, then either prints the parser's message and returns
 * its code or runs the program.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(arguments);
  if (parsed.outcome == app::ParseResult::Outcome::Exit) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
    return parsed.exitCode;
  }
  return app::runProgram(parsed.options);
}
