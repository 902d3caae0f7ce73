/*
 * Each scope makes its own context current for the thread and restores the earlier one at its end,
 * so scopes must nest.
 */
#include "menu_model/shell_context.h"

#include <cassert>

namespace shell {
namespace {

thread_local ShellContext* current_context = nullptr;

} // namespace

ShellContext& Sh() {
    assert(current_context != nullptr && "no shell context is bound to this thread");
    return *current_context;
}

ShellScope::ShellScope() : previous_(current_context) { current_context = &context_; }

ShellScope::~ShellScope() { current_context = previous_; }

} // namespace shell
