#include "framework/application.h"

int main() { return WinMain(); }
