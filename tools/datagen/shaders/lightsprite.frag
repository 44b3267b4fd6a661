// A light sprite: the light's colour over its radius, shaped by the normal map
// (diffuse_texture) so bumps facing the light catch more of it.
in vec2 v_frame;
in vec2 v_pixel;
in vec2 v_centre;
in vec4 v_light;

void main() {
    float radius = max(v_light.w * 64.0, 1.0);
    vec2 toLight = v_centre - v_pixel;
    float falloff = LightFalloff(length(toLight), radius);
    vec3 normal = texture(diffuse_texture, v_frame).rgb * 2.0 - 1.0;
    vec3 direction = normalize(vec3(toLight / radius, 0.6));
    float facing = clamp(dot(normalize(normal + vec3(0.0, 0.0, 1e-4)), direction), 0.0, 1.0);
    float strength = clamp(opacity, 0.0, 2.0);
    o_colour = vec4(v_light.rgb * falloff * facing * strength, 1.0);
}
