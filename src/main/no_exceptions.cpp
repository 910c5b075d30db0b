// The shipped stub is built without exception support, which keeps the unwinder, the exception
// classes and their strings out of it. The library's few throwing paths land here instead:
// a memory shortage ends the program with its French message, and a broken promise of the
// library's (an index out of range: a fault of ours) ends it at once, as an uncaught exception
// did.
#if !defined(__cpp_exceptions)
#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void OutOfMemory() {
  ::MessageBoxW(nullptr, L"Espace m\u00E9moire insuffisant !", L"Erreur",
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
  // Every exit of the program has the exit code 0.
  ::ExitProcess(0);
}

}  // namespace

void* operator new(std::size_t size) {
  void* memory = std::malloc(size != 0 ? size : 1);
  if (memory == nullptr) OutOfMemory();
  return memory;
}

// The library's own form catches the exception of the plain form; this one needs none (the
// temporary buffer of std::stable_sort asks for it, and does without when it gets nothing).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size != 0 ? size : 1);
}

namespace std {

void __throw_bad_alloc() {
  OutOfMemory();
}
void __throw_bad_array_new_length() {
  OutOfMemory();
}
void __throw_length_error(const char*) {
  OutOfMemory();  // a size beyond what memory can hold
}
void __throw_bad_exception() {
  std::abort();
}
void __throw_bad_cast() {
  std::abort();
}
void __throw_bad_typeid() {
  std::abort();
}
void __throw_logic_error(const char*) {
  std::abort();
}
void __throw_domain_error(const char*) {
  std::abort();
}
void __throw_invalid_argument(const char*) {
  std::abort();
}
void __throw_out_of_range(const char*) {
  std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
  std::abort();
}
void __throw_runtime_error(const char*) {
  std::abort();
}
void __throw_range_error(const char*) {
  std::abort();
}
void __throw_overflow_error(const char*) {
  std::abort();
}
void __throw_underflow_error(const char*) {
  std::abort();
}

}  // namespace std
#endif
