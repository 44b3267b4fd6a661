// A light sprite over a normal map that is flat everywhere: every texel is
// the map's clear colour (0xff8080ff), so the map is not read.
in vec2 v_pixel;
in vec2 v_centre;
in vec4 v_light;

const vec3 kFlatNormalTexel = vec3(128.0 / 255.0, 128.0 / 255.0, 1.0);

void main() {
    o_colour = vec4(LightSprite(kFlatNormalTexel, v_pixel, v_centre, v_light), 1.0);
}
