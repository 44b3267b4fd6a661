// A shadow caster: the silhouette is stretched away from the light, the more the
// further the vertex is from it, so the shadow falls behind the caster.
out vec2 v_uv;
out float v_fade;

void main() {
    vec4 frame = matObj * vec4(a_position, 1.0);
    vec2 away = frame.xy - light1_pos.xy;
    float radius = max(light1_color.w * 64.0, 1.0);
    float reach = clamp(length(away) / radius, 0.0, 1.0);
    // Vertices on the far side of the caster stretch more than those facing the light.
    vec2 centre = (matObj * vec4(0.0, 0.0, 0.0, 1.0)).xy;
    float farSide = step(0.0, dot(frame.xy - centre, away));
    frame.xy += normalize(away + vec2(1e-4)) * farSide * reach * 48.0;
    v_uv = vec2(mix(tileUVs.x, tileUVs.z, a_uv.x), mix(tileUVs.w, tileUVs.y, a_uv.y));
    v_fade = 1.0 - reach;
    gl_Position = ToDevice(matWVP * frame);
}
