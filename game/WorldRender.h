// Stand-in for the world render passes: the frames the shell draws during the
// start-up countdown and in the main loop.
#pragma once

void IntroLogoStep(int tick);
void RenderLoadingFrame(int tick);
void BuildVisibleList();
void BuildLayerLists();
void RenderScene();
