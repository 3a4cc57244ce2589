#pragma once

// Everything the application uses of the engine.

#include "Engine/core/ApplicationSettings.h"
#include "Engine/core/CallBlocking.h"
#include "Engine/core/Engine.h"
#include "Engine/core/PropertyStorage.h"
#include "Engine/core/TemporaryFileManager.h"
#include "Engine/core/UIBehaviour.h"
#include "Engine/devices/DeviceManager.h"
#include "Engine/devices/InputDevice.h"
#include "Engine/devices/LevelMeasurer.h"
#include "Engine/devices/TakeWriter.h"
#include "Engine/devices/WaveInputDevice.h"
#include "Engine/files/AudioFileFormatManager.h"
#include "Engine/jobs/BackgroundJobManager.h"
#include "Engine/jobs/ThreadPoolJobWithProgress.h"
#include "Engine/thumbnails/RecordingThumbnailManager.h"
