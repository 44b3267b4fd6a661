// Shared by every shader of the effect; the device puts the version line and
// VERTEX_SHADER or FRAGMENT_SHADER before it.

uniform mat4 matWVP;  // projection, frame pixels to clip space
uniform mat4 matObj;  // unit-quad pixels to frame pixels
uniform mat4 matRot;  // the rotation part alone (shadow casters)
uniform vec4 light1_pos;    // light position in frame pixels relative to the camera
uniform vec4 light1_color;  // tint (r, g, b, a) or a light (r, g, b, radius in tiles)
uniform float opacity;
uniform int outline = 1;  // 0: a glyph's dark rim is left out; every other quad is drawn with 1
uniform float scroll;
uniform vec4 lightamb_color;
uniform vec4 tileUVs;  // u0, v0, u1, v1
uniform vec4 custom1;
uniform vec4 custom2;
uniform vec4 theCamera;  // camera position in world pixels

uniform sampler2D diffuse_texture;
uniform sampler2D normal_texture;
uniform sampler2D reflect_texture;
uniform sampler2D normal2_texture;
uniform sampler2D float_texture;
uniform sampler2D shadow_texture;

// Set by the device.
uniform float u_targetFlip;  // -1 while drawing into a render target
uniform vec2 u_pixelSize;    // one pixel of the target in clip units / 2
uniform float u_alphaRef;    // fragments with less alpha are dropped; -1 off

#ifdef VERTEX_SHADER
in vec3 a_position;
in vec2 a_uv;
in vec4 a_uv1;
in float a_uv2;
in vec2 a_uv3;

// From the projection's conventions to the device's: pixel centres on whole
// coordinates (half a pixel right and down), render targets stored top row
// first, z from 0..1 to -1..1.
vec4 ToDevice(vec4 clip) {
    clip.x += u_pixelSize.x * clip.w;
    clip.y -= u_pixelSize.y * clip.w;
    clip.y *= u_targetFlip;
    clip.z = clip.z * 2.0 - clip.w;
    return clip;
}

// Frame pixels to texture coordinates of a full-frame target (v = 0 on top).
vec2 FrameToTarget(vec2 frame) {
    return vec2(frame.x / 1280.0 + 0.5, 0.5 - frame.y / 720.0);
}
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_colour;

void AlphaTest(float alpha) {
    if (alpha < u_alphaRef) discard;
}

float Luminance(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

// How much of a light reaches a point at distance d (frame pixels) from it: all
// of it at the light, nothing at its radius, falling off softly in between.
float LightFalloff(float d, float radius) {
    float f = clamp(1.0 - d / max(radius, 1.0), 0.0, 1.0);
    return f * (0.5 + 0.5 * f);
}

// A light sprite's light at a pixel (frame pixels) where the normal map holds
// that texel: the light's colour over its radius, more where the bump faces
// the light, by the pass's strength (opacity).
vec3 LightSprite(vec3 normalTexel, vec2 pixel, vec2 centre, vec4 light) {
    float radius = max(light.w * 64.0, 1.0);
    vec2 toLight = centre - pixel;
    float falloff = LightFalloff(length(toLight), radius);
    vec3 normal = normalTexel * 2.0 - 1.0;
    vec3 direction = normalize(vec3(toLight / radius, 0.6));
    float facing = clamp(dot(normalize(normal + vec3(0.0, 0.0, 1e-4)), direction), 0.0, 1.0);
    float strength = clamp(opacity, 0.0, 2.0);
    return light.rgb * falloff * facing * strength;
}

// The lights of the level are faint by themselves (a lamp is a few tenths, the
// light that follows the camera 0.175): they are brought up by this much before
// they meet the ambient light, and a point is never lit past white.
const float kLightGain = 4.0;

// The light on the tiles and on everything in front of them: the ambient light
// and the light sprites (normal_texture holds them, lit through the normal map).
// The shadows of the light that follows the camera fall behind them only.
vec3 FrontLight(vec2 frame) {
    return min(lightamb_color.rgb + texture(normal_texture, frame).rgb * kLightGain, vec3(1.0));
}

// The light on the back walls and on the entities behind the tiles: the ambient
// light and the accumulation target, which holds the light that follows the
// camera with the shadows of what stands in front of them, and the other lights.
vec3 BackLight(vec2 frame) {
    return min(lightamb_color.rgb + texture(shadow_texture, frame).rgb * kLightGain, vec3(1.0));
}

// A sprite texel with the glyph rule: font pages carry a dark rim around a light
// fill, and with the outline off only the fill is shown.
vec4 SpriteTexel(vec2 uv) {
    vec4 c = texture(diffuse_texture, uv);
    if (outline == 0) c.a *= smoothstep(0.2, 0.55, max(c.r, max(c.g, c.b)));
    return c;
}
#endif
