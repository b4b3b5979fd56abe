#pragma once
// "quarn --lsp": the language server on standard input and output.
namespace lsp {

// "--lsp" among the program's arguments.
bool WantsLanguageServer(int argc, char* argv[]);

// Serves one client until "exit" or the end of input; the process's exit code. The protocol owns
// standard output: whatever else writes there (a tool started without waiting) goes to standard
// error instead.
int RunStdioLanguageServer();

} // namespace lsp
