/*
 * Defines the static links through which pause panels reach ads and scene loading.
 */
#include "audio/pause_exits.h"

engine::Link<InterstitialPlacement> InterstitialPlacement::ads;
engine::Link<SceneLoading> SceneLoading::panels;
