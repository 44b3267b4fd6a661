// Hands world entities to the quad routines of engine/EntityQuads.h: the fields
// those routines read, with a swaying item's strip displacements. Called by
// the scene render and the interface wherever they draw an Entity.
#pragma once

#include "engine/EntityQuads.h"

class Entity;

QuadSource QuadSourceOf(const Entity& entity);
void DrawEntity(const Entity& entity);
void DrawEntityPlain(const Entity& entity);
void DrawSprite(const Entity& entity);
void DrawShadowCaster(const Entity& entity, const Entity& light);
