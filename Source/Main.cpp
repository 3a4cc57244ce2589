/*
 * Has JUCE generate the program's entry point, which runs Orvantis::Application.
 */
#include "Core/Application.h"

START_JUCE_APPLICATION(Orvantis::Application)
