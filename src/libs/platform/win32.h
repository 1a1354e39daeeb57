#pragma once
// Windows' own API, for the few things Qt has no word for. Included by the platform code
// only; elsewhere it includes nothing.

#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
