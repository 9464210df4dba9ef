// Composes the partner pictures and the splash picture as SVG.
//
// Each picture is one self-contained SVG: the wall in the partner's colours,
// her chair, her head (DiceBear "lorelei", flattened into a group), her
// clothes and arms, the card table with her chips and cards, and the props of
// the stage. The output depends only on this file and the pinned packages, so
// every run writes the same bytes.
//
//   node compose.mjs OUTDIR      (tools/partners/regenerate does this)

import { createAvatar } from '@dicebear/core';
import { lorelei } from '@dicebear/collection';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { join } from 'node:path';

const W = 250;
const H = 370;

// ---------------------------------------------------------------- partners

// Expressions by stage: 1 confident, 2 doubtful sidelong look, 3 worried,
// 4 worried with a sweat drop, 5 rueful with closed eyes.
const STAGES = {
  2: { eyes: 'variant05', eyebrows: 'variant12', mouth: 'happy14' },
  3: { eyes: 'variant16', eyebrows: 'variant01', mouth: 'sad05' },
  4: { eyes: 'variant21', eyebrows: 'variant01', mouth: 'sad06' },
  5: { eyes: 'variant19', eyebrows: 'variant01', mouth: 'happy02' },
};

const PARTNERS = [
  {
    name: 'Anna',
    head: { hair: 'variant35', hairColor: 'b5532a', skinColor: 'f6d5bd', head: 'variant01', nose: 'variant01',
      freckles: true, earrings: 'variant03', earringsColor: 'e0a526' },
    smile: { eyes: 'variant04', eyebrows: 'variant07', mouth: 'happy05' },
    wall: ['f1dfb4', 'e3c27d'], motif: 'diamonds',
    chair: '7a3b1e',
    clothes: { style: 'turtle', color: 'd99a1e', trim: 'b97d0e' },
    cards: 'b0451c',
  },
  {
    name: 'Bella',
    head: { hair: 'variant24', hairColor: '1c1614', skinColor: '8d5a3b', head: 'variant02', nose: 'variant04',
      earrings: 'variant01', earringsColor: 'f0c419' },
    smile: { eyes: 'variant10', eyebrows: 'variant09', mouth: 'happy06' },
    wall: ['f6c9c0', 'e8a093'], motif: 'dots',
    chair: '5b2333',
    clothes: { style: 'vneck', color: '1f8a86', trim: 'f3e6c8' },
    cards: '1f6f8b',
  },
  {
    name: 'Chloe',
    head: { hair: 'variant18', hairColor: 'ecc76a', skinColor: 'fbe0cc', head: 'variant03', nose: 'variant02',
      flowers: 'e86a92' },
    smile: { eyes: 'variant14', eyebrows: 'variant07', mouth: 'happy01' },
    wall: ['e3d5f0', 'c3aee0'], motif: 'flowers',
    chair: '4b3a6e',
    clothes: { style: 'collar', color: 'e98aa6', trim: 'ffffff' },
    cards: '7a4fa0',
  },
  {
    name: 'Daria',
    head: { hair: 'variant19', hairColor: '4a2c1b', skinColor: 'e3b48c', head: 'variant04', nose: 'variant03',
      glasses: 'variant01', glassesColor: '3a2418' },
    smile: { eyes: 'variant04', eyebrows: 'variant10', mouth: 'happy03' },
    wall: ['cfe0cf', 'a7c4a6'], motif: 'stripes',
    chair: '35523a',
    clothes: { style: 'scarf', color: 'b4532f', trim: 'f0c65a' },
    cards: '2f6b3a',
  },
  {
    name: 'Elena',
    head: { hair: 'variant38', hairColor: 'c8c8d0', skinColor: 'f0cfb4', head: 'variant01', nose: 'variant05',
      glasses: 'variant04', glassesColor: '7b2d52', earrings: 'variant01', earringsColor: 'f5f2ea' },
    smile: { eyes: 'variant20', eyebrows: 'variant11', mouth: 'happy06' },
    wall: ['dfb9c6', 'a8597a'], motif: 'damask',
    chair: '4e1f35',
    clothes: { style: 'cardigan', color: '8e2f5d', trim: 'f1e4dc', pearls: true },
    cards: '8e2f5d',
  },
  {
    name: 'Freya',
    head: { hair: 'variant16', hairColor: 'f2e3b3', skinColor: 'fde6d6', head: 'variant02', nose: 'variant06',
      earrings: 'variant03', earringsColor: 'c9d6e8' },
    smile: { eyes: 'variant12', eyebrows: 'variant07', mouth: 'happy05' },
    wall: ['d6e6f5', 'a9c6e6'], motif: 'stars',
    chair: '23395d',
    clothes: { style: 'round', color: '2d4f86', trim: 'e6eef8' },
    cards: '2d4f86',
  },
  {
    name: 'Greta',
    head: { hair: 'variant37', hairColor: 'a8703f', skinColor: 'f2cdb0', head: 'variant03', nose: 'variant01',
      earrings: 'variant03', earringsColor: 'e6e9ec' },
    smile: { eyes: 'variant06', eyebrows: 'variant10', mouth: 'happy06' },
    wall: ['d4dade', 'a6b2ba'], motif: 'chevron',
    chair: '2f3b44',
    clothes: { style: 'bow', color: '3f8f5a', trim: 'f4f1e6' },
    cards: '3f8f5a',
  },
  {
    name: 'Hana',
    head: { hair: 'variant23', hairColor: '15131a', skinColor: 'f3d2b3', head: 'variant04', nose: 'variant02',
      earrings: 'variant01', earringsColor: 'd13b3b' },
    smile: { eyes: 'variant14', eyebrows: 'variant09', mouth: 'happy01' },
    wall: ['f5ecdc', 'e2cfae'], motif: 'waves',
    chair: '6e1f1f',
    clothes: { style: 'wrap', color: 'c8323a', trim: 'f5ecdc' },
    cards: 'c8323a',
  },
  {
    name: 'Iris',
    head: { hair: 'variant26', hairColor: '231915', skinColor: '5f3b25', head: 'variant02', nose: 'variant04',
      earrings: 'variant03', earringsColor: 'f3c623' },
    smile: { eyes: 'variant10', eyebrows: 'variant07', mouth: 'happy05' },
    wall: ['d3d7f3', '8f97dc'], motif: 'suits',
    chair: '2f356f',
    clothes: { style: 'round', color: 'e8b423', trim: '7d4fb3', necklace: 'f3f0e8' },
    cards: '5b3a8f',
  },
  {
    name: 'Julia',
    head: { hair: 'variant31', hairColor: '3a2116', skinColor: 'c48755', head: 'variant01', nose: 'variant03',
      earrings: 'variant01', earringsColor: 'e9e4d8' },
    smile: { eyes: 'variant20', eyebrows: 'variant09', mouth: 'happy03' },
    wall: ['cbe8df', '8dcab8'], motif: 'scales',
    chair: '1d5446',
    clothes: { style: 'vneck', color: 'f2ede2', trim: '1d8a6e' },
    cards: '1d8a6e',
  },
  {
    name: 'Kira',
    head: { hair: 'variant17', hairColor: '2c6e9e', skinColor: 'eac4a0', head: 'variant03', nose: 'variant05',
      glasses: 'variant05', glassesColor: '1a1a1a', earrings: 'variant01', earringsColor: 'cfd6dc' },
    smile: { eyes: 'variant06', eyebrows: 'variant11', mouth: 'happy03' },
    wall: ['3d4656', '2a303c'], motif: 'triangles', dark: true,
    chair: '151922',
    clothes: { style: 'jacket', color: '33363d', trim: 'e04f5f' },
    cards: 'e04f5f',
  },
  {
    name: 'Lola',
    head: { hair: 'variant14', hairColor: '7a2f1e', skinColor: 'a8693f', head: 'variant04', nose: 'variant06',
      flowers: 'ffd23f', earrings: 'variant03', earringsColor: 'ffd23f' },
    smile: { eyes: 'variant12', eyebrows: 'variant09', mouth: 'happy06' },
    wall: ['fde0b3', 'f7b267'], motif: 'sun',
    chair: '8a3b12',
    clothes: { style: 'round', color: 'f26b4f', trim: 'ffd23f' },
    cards: 'f26b4f',
  },
];

// ------------------------------------------------------------------ helpers

const f = (x) => {
  const r = Math.round(x * 100) / 100;
  return Object.is(r, -0) ? '0' : String(r);
};

function shade(hex, amount) {
  // amount < 0 darkens, > 0 lightens (fraction of the way to black/white)
  const n = parseInt(hex, 16);
  let c = [(n >> 16) & 255, (n >> 8) & 255, n & 255];
  c = c.map((v) => (amount < 0 ? v * (1 + amount) : v + (255 - v) * amount));
  return c.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');
}

const INK = '1b1b1b';

// -------------------------------------------------------------------- head

// The avatar's own <svg> with its viewBox mask becomes a plain group in the
// 980 x 980 units of the avatar.
function flatten(avatar) {
  const svg = avatar
    .replace(/^<svg[^>]*>/, '')
    .replace(/<\/svg>$/, '')
    .replace(/<metadata>[\s\S]*?<\/metadata>/, '')
    .replace(/<mask[^>]*>[\s\S]*?<\/mask>/, '')
    .replace('<g mask="url(#viewboxMask)">', '<g>');
  if (svg.includes('<svg') || svg.includes('mask') || svg.includes(' id=')) {
    throw new Error('unexpected avatar markup');
  }
  return svg;
}

function head(p, stage) {
  const h = p.head;
  const face = stage === 1 ? p.smile : STAGES[stage];
  const options = {
    seed: p.name,
    hair: [h.hair],
    hairColor: [h.hairColor],
    skinColor: [h.skinColor],
    head: [h.head],
    nose: [h.nose],
    eyes: [face.eyes],
    eyebrows: [face.eyebrows],
    mouth: [face.mouth],
    eyebrowsColor: [shade(h.hairColor, h.hairColor === 'c8c8d0' ? -0.55 : -0.35)],
    beardProbability: 0,
    frecklesProbability: h.freckles ? 100 : 0,
    frecklesColor: [shade(h.skinColor, -0.35)],
    glassesProbability: h.glasses ? 100 : 0,
    glasses: [h.glasses ?? 'variant01'],
    glassesColor: [h.glassesColor ?? '000000'],
    earringsProbability: h.earrings ? 100 : 0,
    earrings: [h.earrings ?? 'variant01'],
    earringsColor: [h.earringsColor ?? '000000'],
    hairAccessoriesProbability: h.flowers ? 100 : 0,
    hairAccessories: ['flowers'],
    hairAccessoriesColor: [h.flowers ?? 'ffffff'],
  };
  const svg = flatten(createAvatar(lorelei, options).toString());
  let extra = '';
  if (stage === 4) {
    // a drop of sweat at her temple
    extra = `<g transform="translate(0 -44)"><path d="M672 318c-26 44-40 66-40 86a40 40 0 0 0 80 0c0-20-14-42-40-86Z" fill="#8fd3f4" stroke="#${INK}" stroke-width="9"/>` +
      `<path d="M660 400a14 14 0 0 0 12 16" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/></g>`;
  }
  return `<g transform="translate(22 16) scale(0.21)">${svg}${extra}</g>`;
}

// -------------------------------------------------------------------- wall

function motif(p) {
  const [base, accent] = p.wall;
  const a = `#${accent}`;
  const op = 'opacity="0.55"';
  switch (p.motif) {
    case 'diamonds':
      return [24, 24, `<path d="M12 2 22 12 12 22 2 12Z" fill="none" stroke="${a}" stroke-width="1.6" ${op}/><circle cx="0" cy="0" r="2" fill="${a}"/><circle cx="24" cy="0" r="2" fill="${a}"/><circle cx="0" cy="24" r="2" fill="${a}"/><circle cx="24" cy="24" r="2" fill="${a}"/>`];
    case 'dots':
      return [20, 20, `<circle cx="5" cy="5" r="3" fill="${a}" ${op}/><circle cx="15" cy="15" r="3" fill="${a}" ${op}/>`];
    case 'flowers': {
      let petals = '';
      for (let i = 0; i < 5; i++) {
        const t = (i * 72 * Math.PI) / 180;
        petals += `<circle cx="${f(14 + 4 * Math.sin(t))}" cy="${f(14 - 4 * Math.cos(t))}" r="3.2" fill="${a}"/>`;
      }
      return [28, 28, `<g ${op}>${petals}<circle cx="14" cy="14" r="2.2" fill="#${shade(accent, 0.6)}"/><circle cx="0" cy="0" r="1.6" fill="${a}"/><circle cx="28" cy="0" r="1.6" fill="${a}"/><circle cx="0" cy="28" r="1.6" fill="${a}"/><circle cx="28" cy="28" r="1.6" fill="${a}"/></g>`];
    }
    case 'stripes':
      return [22, 22, `<rect x="0" y="0" width="9" height="22" fill="${a}" opacity="0.45"/><rect x="14" y="0" width="1.5" height="22" fill="${a}" opacity="0.7"/>`];
    case 'damask':
      return [30, 30, `<g fill="none" stroke="${a}" stroke-width="1.5" ${op}><path d="M15 3c6 6 6 10 0 12-6-2-6-6 0-12Z"/><path d="M15 27c6-6 6-10 0-12-6 2-6 6 0 12Z"/><path d="M3 15c6-6 10-6 12 0-2 6-6 6-12 0Z"/><path d="M27 15c-6-6-10-6-12 0 2 6 6 6 12 0Z"/></g><circle cx="0" cy="0" r="2.5" fill="${a}" ${op}/><circle cx="30" cy="0" r="2.5" fill="${a}" ${op}/><circle cx="0" cy="30" r="2.5" fill="${a}" ${op}/><circle cx="30" cy="30" r="2.5" fill="${a}" ${op}/>`];
    case 'stars':
      return [30, 30, `<g fill="${a}" ${op}>${star(8, 8, 4.2)}${star(23, 22, 3)}</g><circle cx="24" cy="7" r="1" fill="${a}"/><circle cx="7" cy="24" r="1" fill="${a}"/>`];
    case 'chevron':
      return [24, 16, `<path d="M0 12 6 6 12 12 18 6 24 12" fill="none" stroke="${a}" stroke-width="3" ${op}/>`];
    case 'waves':
      return [32, 16, `<g fill="none" stroke="${a}" stroke-width="1.4" ${op}>${[14, 10, 6].map((r) => `<circle cx="16" cy="16" r="${r}"/><circle cx="0" cy="8" r="${r}"/><circle cx="32" cy="8" r="${r}"/>`).join('')}</g>`];
    case 'suits':
      return [36, 36, `<g fill="${a}" ${op}><path d="M9 4c3 4 7 6 7 9a3 3 0 0 1-6 1l1 4H7l1-4a3 3 0 0 1-6-1c0-3 4-5 7-9Z" transform="translate(0 -1)"/><path d="M27 26c-2-3-7-5-7-8a3.2 3.2 0 0 1 7-1 3.2 3.2 0 0 1 7 1c0 3-5 5-7 8Z" transform="translate(0 6)"/></g>`];
    case 'scales':
      return [20, 12, `<g fill="none" stroke="${a}" stroke-width="1.6" ${op}><path d="M0 12a10 10 0 0 1 20 0"/><path d="M-10 6a10 10 0 0 1 20 0M10 6a10 10 0 0 1 20 0"/></g>`];
    case 'triangles':
      return [28, 24, `<path d="M0 24 14 0 28 24Z" fill="none" stroke="${a}" stroke-width="1.2" opacity="0.9"/><path d="M14 24 21 12 28 24Z" fill="${a}" opacity="0.6"/>`];
    case 'sun':
      return [34, 34, `<g ${op}><circle cx="17" cy="17" r="5" fill="${a}"/>${Array.from({ length: 8 }, (_, i) => {
        const t = (i * 45 * Math.PI) / 180;
        return `<line x1="${f(17 + 8 * Math.cos(t))}" y1="${f(17 + 8 * Math.sin(t))}" x2="${f(17 + 11 * Math.cos(t))}" y2="${f(17 + 11 * Math.sin(t))}" stroke="${a}" stroke-width="1.8" stroke-linecap="round"/>`;
      }).join('')}</g>`];
    default:
      throw new Error(`unknown motif ${p.motif}`);
  }
}

function star(cx, cy, r) {
  let d = '';
  for (let i = 0; i < 10; i++) {
    const t = (i * 36 * Math.PI) / 180;
    const rr = i % 2 ? r * 0.45 : r;
    d += `${i ? 'L' : 'M'}${f(cx + rr * Math.sin(t))} ${f(cy - rr * Math.cos(t))}`;
  }
  return `<path d="${d}Z"/>`;
}

function wall(p) {
  const [base] = p.wall;
  const [pw, ph, body] = motif(p);
  return `<defs>` +
    `<pattern id="motif" width="${pw}" height="${ph}" patternUnits="userSpaceOnUse" x="${f((W / 2) % pw)}" y="0">${body}</pattern>` +
    `<radialGradient id="light" cx="125" cy="110" r="230" gradientUnits="userSpaceOnUse">` +
    `<stop offset="0" stop-color="#ffffff" stop-opacity="${p.dark ? 0.18 : 0.38}"/><stop offset="0.55" stop-color="#ffffff" stop-opacity="0"/>` +
    `<stop offset="1" stop-color="#000000" stop-opacity="0.28"/></radialGradient>` +
    `<linearGradient id="felt" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1f6b3a"/><stop offset="0.35" stop-color="#2a8a4a"/><stop offset="1" stop-color="#1d6536"/></linearGradient>` +
    `<radialGradient id="feltlight" cx="125" cy="300" r="150" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ffffff" stop-opacity="0.14"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>` +
    `<linearGradient id="rail" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a3673a"/><stop offset="0.25" stop-color="#7a4524"/><stop offset="1" stop-color="#4f2a14"/></linearGradient>` +
    `<clipPath id="shoulders"><rect x="0" y="0" width="${W}" height="222"/></clipPath>` +
    `</defs>` +
    `<rect width="${W}" height="${H}" fill="#${base}"/>` +
    `<rect width="${W}" height="${H}" fill="url(#motif)"/>` +
    `<rect width="${W}" height="${H}" fill="url(#light)"/>`;
}

function chair(p) {
  const c = `#${p.chair}`;
  const hi = `#${shade(p.chair, 0.18)}`;
  return `<path d="M22 268V160c0-16 4-26 12-32 8-24 44-36 91-36s83 12 91 36c8 6 12 16 12 32v108Z" fill="${c}" stroke="#${INK}" stroke-width="2.5"/>` +
    `<path d="M36 268V164c0-10 4-18 10-22 6-22 36-34 79-34s73 12 79 34c6 4 10 12 10 22v104Z" fill="${hi}" opacity="0.5"/>` +
    [[62, 136], [125, 120], [188, 136], [40, 190], [210, 190]].map(([x, y]) => `<circle cx="${x}" cy="${y}" r="2.2" fill="${c}"/>`).join('');
}

// ------------------------------------------------------------------ clothes

const NECK_L = 97;
const NECK_R = 149;
const NECK_Y = 188;

const TORSO = `M28 300C28 246 34 214 60 204C76 198 88 194 ${NECK_L} ${NECK_Y}Q123 ${NECK_Y + 18} ${NECK_R} ${NECK_Y}C160 194 172 198 190 204C216 214 222 246 222 300Z`;

// The body under the table; the arms are drawn over it.
function torso(p) {
  const c = `#${p.clothes.color}`;
  const dark = `#${shade(p.clothes.color, -0.22)}`;
  return `<path d="${TORSO}" fill="${c}" stroke="#${INK}" stroke-width="2.5" stroke-linejoin="round"/>` +
    `<path d="M80 226c5 20 6 40 4 64M170 226c-5 20-6 40-4 64" stroke="${dark}" stroke-width="3" stroke-linecap="round" fill="none" opacity="0.5"/>` +
    neckline(p);
}

function shoulders(p) {
  const c = `#${p.clothes.color}`;
  return `<g clip-path="url(#shoulders)"><path d="${TORSO}" fill="${c}"/>` +
    `<path d="${TORSO}" fill="none" stroke="#${INK}" stroke-width="2.5" stroke-linejoin="round"/>${neckline(p)}</g>`;
}

// The shoulders are drawn again over the tops of the arms (shoulders()), so
// that the sleeves grow out of the body without a seam.

// The neckline and what she wears at her neck.
function neckline(p) {
  const cl = p.clothes;
  const c = `#${cl.color}`;
  const t = `#${cl.trim}`;
  const dark = `#${shade(cl.color, -0.22)}`;
  let s = '';
  switch (cl.style) {
    case 'turtle':
      s += `<path d="M${NECK_L + 1} 170Q123 178 ${NECK_R - 1} 170L${NECK_R + 3} ${NECK_Y + 2}Q123 ${NECK_Y + 16} ${NECK_L - 3} ${NECK_Y + 2}Z" fill="${c}" stroke="#${INK}" stroke-width="2.5" stroke-linejoin="round"/>` +
        [106, 114, 123, 132, 140].map((x) => `<path d="M${x} ${x === 123 ? 177 : 176}v${x === 123 ? 15 : 12}" stroke="${t}" stroke-width="1.6" stroke-linecap="round"/>`).join('');
      break;
    case 'vneck':
      s += `<path d="M${NECK_L} ${NECK_Y}L123 226L${NECK_R} ${NECK_Y}Q123 ${NECK_Y + 14} ${NECK_L} ${NECK_Y}Z" fill="${t}" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
        `<path d="M${NECK_L - 4} ${NECK_Y + 1}L123 232L${NECK_R + 4} ${NECK_Y + 1}" fill="none" stroke="${dark}" stroke-width="4" stroke-linejoin="round"/>`;
      break;
    case 'collar':
      s += `<path d="M123 206v60" stroke="${dark}" stroke-width="2"/>` +
        [218, 236, 254].map((y) => `<circle cx="123" cy="${y}" r="1.8" fill="${t}" stroke="#${INK}" stroke-width="0.8"/>`).join('') +
        `<path d="M${NECK_L - 2} ${NECK_Y - 2}L${NECK_L - 6} ${NECK_Y + 14}L118 212L123 205Q108 ${NECK_Y + 10} ${NECK_L - 2} ${NECK_Y - 2}Z" fill="${t}" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
        `<path d="M${NECK_R + 2} ${NECK_Y - 2}L${NECK_R + 6} ${NECK_Y + 14}L128 212L123 205Q138 ${NECK_Y + 10} ${NECK_R + 2} ${NECK_Y - 2}Z" fill="${t}" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>`;
      break;
    case 'scarf':
      s += `<path d="M${NECK_L - 6} ${NECK_Y - 6}Q123 ${NECK_Y + 8} ${NECK_R + 6} ${NECK_Y - 6}L${NECK_R + 8} ${NECK_Y + 6}Q123 ${NECK_Y + 24} ${NECK_L - 8} ${NECK_Y + 6}Z" fill="${t}" stroke="#${INK}" stroke-width="2.2" stroke-linejoin="round"/>` +
        `<path d="M134 ${NECK_Y + 10}l-4 44 12 4 8-44Z" fill="${t}" stroke="#${INK}" stroke-width="2.2" stroke-linejoin="round"/>` +
        `<path d="M132 ${NECK_Y + 14}l16 -4M131 ${NECK_Y + 28}l16-3M130 ${NECK_Y + 42}l15-2" stroke="#${shade(cl.trim, -0.3)}" stroke-width="2"/>` +
        `<path d="M${NECK_L - 2} ${NECK_Y + 3}Q123 ${NECK_Y + 17} ${NECK_R + 2} ${NECK_Y + 3}" stroke="#${shade(cl.trim, -0.3)}" stroke-width="2" fill="none"/>`;
      break;
    case 'cardigan':
      s += `<path d="M${NECK_L} ${NECK_Y}Q123 ${NECK_Y + 18} ${NECK_R} ${NECK_Y}L140 300H106Z" fill="${t}" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
        `<path d="M${NECK_L} ${NECK_Y}L106 300M${NECK_R} ${NECK_Y}L140 300" stroke="${dark}" stroke-width="4"/>` +
        [222, 242, 262].map((y) => `<circle cx="${f(104 + (y - 222) * 0.03)}" cy="${y}" r="2.2" fill="${t}" stroke="#${INK}" stroke-width="0.8"/>`).join('');
      break;
    case 'wrap':
      s += `<path d="M${NECK_L} ${NECK_Y}L146 250" stroke="#${INK}" stroke-width="2.2" fill="none"/>` +
        `<path d="M${NECK_R} ${NECK_Y}L123 216" stroke="#${INK}" stroke-width="2.2" fill="none"/>` +
        `<path d="M${NECK_L - 1} ${NECK_Y + 1}Q123 ${NECK_Y + 18} ${NECK_R + 1} ${NECK_Y + 1}" stroke="${t}" stroke-width="3" fill="none"/>`;
      break;
    case 'jacket':
      s += `<path d="M${NECK_L} ${NECK_Y}Q123 ${NECK_Y + 18} ${NECK_R} ${NECK_Y}L136 300H110Z" fill="#f0f0f0" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
        `<path d="M${NECK_L - 3} ${NECK_Y - 1}L84 214 108 246 110 300M${NECK_R + 3} ${NECK_Y - 1}L162 214 138 246 136 300" fill="${c}" stroke="#${INK}" stroke-width="2.2" stroke-linejoin="round"/>` +
        `<circle cx="116" cy="214" r="2" fill="${t}"/><circle cx="130" cy="222" r="2" fill="${t}"/>`;
      break;
    case 'bow': {
      // a blouse tied at the neck with a big soft bow
      const k = `#${shade(cl.trim, -0.25)}`;
      s += `<path d="M${NECK_L - 1} ${NECK_Y + 1}Q123 ${NECK_Y + 19} ${NECK_R + 1} ${NECK_Y + 1}" stroke="${t}" stroke-width="4" fill="none"/>` +
        `<path d="M120 206l-10 34 8 2 6-30ZM126 206l8 32 8-3-10-29Z" fill="${t}" stroke="#${INK}" stroke-width="1.8" stroke-linejoin="round"/>` +
        `<path d="M123 204c-8-10-22-12-24-4s12 12 24 6ZM123 204c8-10 22-12 24-4s-12 12-24 6Z" fill="${t}" stroke="#${INK}" stroke-width="1.8" stroke-linejoin="round"/>` +
        `<path d="M106 202c4 2 8 3 12 3M140 202c-4 2-8 3-12 3" stroke="${k}" stroke-width="1.4" fill="none" stroke-linecap="round"/>` +
        `<ellipse cx="123" cy="205" rx="5" ry="5.5" fill="${t}" stroke="#${INK}" stroke-width="1.8"/>`;
      break;
    }
    case 'round':
    default:
      s += `<path d="M${NECK_L - 1} ${NECK_Y + 1}Q123 ${NECK_Y + 19} ${NECK_R + 1} ${NECK_Y + 1}" stroke="${t}" stroke-width="4" fill="none"/>`;
      break;
  }
  if (cl.pearls) {
    for (let i = 0; i <= 12; i++) {
      const u = i / 12;
      const x = NECK_L + 4 + (NECK_R - NECK_L - 8) * u;
      const y = NECK_Y + 4 + 20 * u * (1 - u) * 2 * 0.9;
      s += `<circle cx="${f(x)}" cy="${f(y)}" r="2" fill="#f7f3ea" stroke="#9a8f80" stroke-width="0.6"/>`;
    }
  }
  if (cl.necklace) {
    s += `<path d="M${NECK_L + 3} ${NECK_Y + 3}Q123 ${NECK_Y + 26} ${NECK_R - 3} ${NECK_Y + 3}" stroke="#${cl.necklace}" stroke-width="1.4" fill="none"/>` +
      `<path d="M123 ${NECK_Y + 15}l5 6-5 6-5-6Z" fill="#${cl.necklace}" stroke="#${INK}" stroke-width="1"/>`;
  }
  return s;
}

// --------------------------------------------------------------------- arms

function arm(path, p) {
  const cl = p.clothes;
  const sleeve = `#${cl.style === 'cardigan' || cl.style === 'jacket' ? cl.color : cl.color}`;
  return `<path d="${path}" fill="none" stroke="#${INK}" stroke-width="25" stroke-linecap="round" stroke-linejoin="round"/>` +
    `<path d="${path}" fill="none" stroke="${sleeve}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>`;
}

function hand(x, y, p, flip) {
  const skin = `#${p.head.skinColor}`;
  const cuff = `#${p.clothes.trim}`;
  const dx = flip ? -1 : 1;
  return `<path d="M${f(x - 10 * dx)} ${y - 10}v20" stroke="#${INK}" stroke-width="9" stroke-linecap="round"/>` +
    `<path d="M${f(x - 10 * dx)} ${y - 10}v20" stroke="${cuff}" stroke-width="5.5" stroke-linecap="round"/>` +
    `<path d="M${f(x - 6 * dx)} ${y - 8}c${6 * dx} -3 ${13 * dx} -2 ${15 * dx} 3c${2 * dx} 5 ${dx} 10 ${-4 * dx} 12c${-5 * dx} 2 ${-10 * dx} 1 ${-12 * dx} -2Z" fill="${skin}" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
    `<path d="M${f(x + 1 * dx)} ${y - 3}h${6 * dx}M${f(x + 1 * dx)} ${y + 1}h${7 * dx}M${f(x + 1 * dx)} ${y + 5}h${5 * dx}" stroke="#${shade(p.head.skinColor, -0.35)}" stroke-width="1.1" stroke-linecap="round"/>`;
}

function arms(p, stage) {
  // her forearms rest on the table, hands together; at the end she holds up
  // a small white flag between them
  return arm('M66 220C50 244 42 268 48 286C70 292 92 292 106 292', p) +
    arm('M184 220C200 244 208 268 202 286C180 292 158 292 144 292', p) +
    hand(114, 292, p, false) + hand(136, 292, p, true) + shoulders(p) +
    (stage === 5 ? flag() + hand(136, 292, p, true) : '');
}

function flag() {
  const x = 126;
  return `<path d="M${x} 296V214" stroke="#${INK}" stroke-width="4.5" stroke-linecap="round"/>` +
    `<path d="M${x} 296V214" stroke="#b07a45" stroke-width="2.5" stroke-linecap="round"/>` +
    `<path d="M${x + 1} 216c9-5 16 4 25 0s12-4 16-2v24c-4-2-7-2-16 2s-16-5-25 0Z" fill="#ffffff" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
    `<path d="M${x + 8} 232c7-3 12 2 19-1" stroke="#d0d0d0" stroke-width="2" fill="none"/>` +
    `<circle cx="${x}" cy="212" r="3" fill="#e0b040" stroke="#${INK}" stroke-width="1.2"/>`;
}

// -------------------------------------------------------------------- table

function table() {
  return `<rect x="0" y="262" width="${W}" height="90" fill="url(#felt)"/>` +
    `<rect x="0" y="262" width="${W}" height="90" fill="url(#feltlight)"/>` +
    `<path d="M0 262.5H${W}" stroke="#123f22" stroke-width="3"/>`;
}

function rail() {
  return `<rect x="0" y="348" width="${W}" height="22" fill="url(#rail)"/>` +
    `<path d="M0 348.5H${W}" stroke="#2e1709" stroke-width="2"/><path d="M0 352H${W}" stroke="#c98d5a" stroke-width="1.5" opacity="0.7"/>`;
}

const CHIP = [
  ['c8302a', 'f4ece0'],
  ['2456a6', 'f4ece0'],
  ['222226', 'e8c25a'],
];

function chipStack(x, base, n, colors) {
  if (n === 0) return '';
  const [c, edge] = colors;
  const rx = 11;
  const ry = 4;
  const hgt = 3.1;
  let s = `<ellipse cx="${x + 2}" cy="${f(base + 1.5)}" rx="${rx + 3}" ry="${ry + 1.5}" fill="#000000" opacity="0.28"/>`;
  for (let i = 0; i < n; i++) {
    const yb = base - i * hgt;
    const yt = yb - hgt;
    s += `<path d="M${x - rx} ${f(yt)}V${f(yb)}A${rx} ${ry} 0 0 0 ${x + rx} ${f(yb)}V${f(yt)}Z" fill="#${c}" stroke="#${shade(c, -0.5)}" stroke-width="0.6"/>`;
    // edge marks
    const off = (i % 2) * 3;
    for (const dx of [-8 + off, -1 + off, 6 + off]) {
      if (dx > rx - 2) continue;
      s += `<rect x="${f(x + dx)}" y="${f(yt + 0.7)}" width="2.2" height="${f(hgt - 1.2)}" fill="#${edge}"/>`;
    }
  }
  const top = base - n * hgt;
  s += `<ellipse cx="${x}" cy="${f(top)}" rx="${rx}" ry="${ry}" fill="#${shade(c, 0.12)}" stroke="#${shade(c, -0.5)}" stroke-width="0.6"/>` +
    `<ellipse cx="${x}" cy="${f(top)}" rx="${rx - 3.5}" ry="${ry - 1.3}" fill="none" stroke="#${edge}" stroke-width="0.9" stroke-dasharray="2 1.6"/>`;
  return s;
}

const STACKS = { 1: [12, 10, 8], 2: [8, 6, 4], 3: [5, 3, 1], 4: [2, 1, 0], 5: [0, 0, 0] };

function chips(stage) {
  const [a, b, c] = STACKS[stage];
  // back row first so the nearer stacks overlap it
  return chipStack(60, 322, b, CHIP[1]) + chipStack(36, 334, a, CHIP[0]) + chipStack(62, 338, c, CHIP[2]);
}

function cardBack(p, x, y, angle) {
  const c = p.cards;
  return `<g transform="translate(${x} ${y}) rotate(${angle})">` +
    `<rect x="-10" y="-30" width="20" height="29" rx="2.2" fill="#ffffff" stroke="#${INK}" stroke-width="1.2"/>` +
    `<rect x="-7.5" y="-27.5" width="15" height="24" rx="1" fill="#${c}"/>` +
    `<path d="M0 -24.5 5 -15.5 0 -6.5 -5 -15.5Z" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.85"/>` +
    `<circle cx="0" cy="-15.5" r="1.4" fill="#ffffff" opacity="0.85"/>` +
    `</g>`;
}

function cards(p, stage) {
  const cx = 186;
  const cy = 336;
  let s = `<ellipse cx="${cx + 2}" cy="${cy - 4}" rx="26" ry="6" fill="#000000" opacity="0.22"/>`;
  [-26, -13, 0, 13, 26].forEach((a, i) => {
    s += cardBack(p, cx + (i - 2) * 4, cy, a);
  });
  return s;
}

function purse(p) {
  // an open kiss-lock coin purse with nothing in it, where her chips used to be
  const c = p.purse ?? p.cards;
  const x = 50;
  const gold = '#d9b04a';
  const ball = (bx, by) => `<circle cx="${bx}" cy="${by}" r="2.8" fill="#f0cc60" stroke="#${INK}" stroke-width="1"/>`;
  return `<ellipse cx="${x + 2}" cy="339" rx="28" ry="5" fill="#000000" opacity="0.28"/>` +
    // the back half of the frame, opened up, with the lining inside it
    `<path d="M${x - 23} 318Q${x} 288 ${x + 23} 318Z" fill="#${shade(c, -0.35)}" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
    `<path d="M${x - 23} 318Q${x} 288 ${x + 23} 318" fill="none" stroke="${gold}" stroke-width="2.6"/>` +
    ball(x, 301) +
    // the empty inside
    `<ellipse cx="${x}" cy="318" rx="23" ry="6" fill="#${shade(c, -0.7)}" stroke="#${INK}" stroke-width="1.5"/>` +
    // the pouch and the front half of the frame
    `<path d="M${x - 24} 318c-3 9-1 17 5 20 10 5 28 5 38 0 6-3 8-11 5-20a23 6 0 0 1-48 0Z" fill="#${c}" stroke="#${INK}" stroke-width="2" stroke-linejoin="round"/>` +
    `<path d="M${x - 23} 318a23 6 0 0 0 46 0" fill="none" stroke="${gold}" stroke-width="2.6"/>` +
    ball(x, 323) +
    `<path d="M${x - 15} 332q15 4 30 0" stroke="#${shade(c, 0.3)}" stroke-width="1.6" fill="none" stroke-linecap="round"/>`;
}

// ------------------------------------------------------------------ picture

function picture(p, stage) {
  const body = wall(p) + chair(p) + head(p, stage) + torso(p) + table() + arms(p, stage) +
    chips(stage) + cards(p, stage) + (stage === 5 ? purse(p) : '') + rail();
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">` +
    `<!-- ${p.name}, stage ${stage}. Heads: DiceBear "lorelei" by Lisa Wischofsky, CC0 1.0. -->\n` +
    body + `</svg>\n`;
}

// ------------------------------------------------------------------- splash

// The splash shows a royal flush from the "Anglo Poker" deck of Debian's
// gnome-cards-data package, copied into the picture with just the symbols
// those five cards use.
const DECK = '/usr/share/aisleriot/cards/anglo_poker.svgz';

function element(text, start, tag) {
  // the element that opens at start, up to its matching end tag
  const open = new RegExp(`<${tag}[\\s>]|</${tag}>`, 'g');
  open.lastIndex = start;
  let depth = 0;
  for (let m; (m = open.exec(text));) {
    if (m[0].startsWith('</')) {
      if (--depth === 0) return text.slice(start, m.index + m[0].length);
    } else {
      const close = text.indexOf('>', m.index);
      if (text[close - 1] !== '/') depth++;
      else if (depth === 0) return text.slice(start, close + 1);
    }
  }
  throw new Error(`unterminated <${tag}>`);
}

function deckCards(ids) {
  const deck = gunzipSync(readFileSync(DECK)).toString('utf8');
  const defsStart = deck.indexOf('<defs');
  const defsEnd = deck.indexOf('</defs>');
  const defs = deck.slice(defsStart, defsEnd);
  const byId = new Map();
  for (const m of defs.matchAll(/<(symbol|rect) id="([^"]+)"/g)) {
    byId.set(m[2], element(defs, m.index, m[1]));
  }
  const cards = ids.map((id) => {
    const at = deck.indexOf(`<g id="${id}"`, defsEnd);
    if (at < 0) throw new Error(`card ${id} not in ${DECK}`);
    const g = element(deck, at, 'g');
    const [, x, y] = g.match(/^<g id="[^"]+" transform="translate\(([-\d.]+) ([-\d.]+)\)">/);
    // centred on the origin: the card spans -120..120 by -168..168
    return g.replace(/^<g id="[^"]+" transform="[^"]+">/, '<g>').replace(/ id="[^"]+"/g, '') + '';
  });
  const needed = new Set();
  const visit = (text) => {
    for (const m of text.matchAll(/(?:xlink:href="#|url\(#)([^")]+)/g)) {
      if (!needed.has(m[1])) {
        needed.add(m[1]);
        const def = byId.get(m[1]);
        if (def === undefined) throw new Error(`${m[1]} not found in ${DECK}`);
        visit(def);
      }
    }
  };
  cards.forEach(visit);
  const used = [...byId.keys()].filter((id) => needed.has(id)).map((id) => byId.get(id));
  return { defs: used.join(''), cards };
}

function face(p, cx, cy, r, clip) {
  const h = p.head;
  const options = {
    seed: p.name, hair: [h.hair], hairColor: [h.hairColor], skinColor: [h.skinColor], head: [h.head],
    nose: [h.nose], eyes: [p.smile.eyes], eyebrows: [p.smile.eyebrows], mouth: [p.smile.mouth],
    eyebrowsColor: [shade(h.hairColor, -0.35)], beardProbability: 0,
    frecklesProbability: h.freckles ? 100 : 0, frecklesColor: [shade(h.skinColor, -0.35)],
    glassesProbability: h.glasses ? 100 : 0, glasses: [h.glasses ?? 'variant01'], glassesColor: [h.glassesColor ?? '000000'],
    earringsProbability: h.earrings ? 100 : 0, earrings: [h.earrings ?? 'variant01'], earringsColor: [h.earringsColor ?? '000000'],
    hairAccessoriesProbability: h.flowers ? 100 : 0, hairAccessories: ['flowers'], hairAccessoriesColor: [h.flowers ?? 'ffffff'],
  };
  const s = r / 320;
  return `<clipPath id="${clip}"><circle cx="${cx}" cy="${cy}" r="${r}"/></clipPath>` +
    `<circle cx="${cx}" cy="${cy}" r="${r}" fill="#${p.wall[0]}"/>` +
    `<g clip-path="url(#${clip})"><g transform="translate(${f(cx - 460 * s)} ${f(cy - 470 * s)}) scale(${f(s)})">${flatten(createAvatar(lorelei, options).toString())}</g></g>` +
    `<circle cx="${cx}" cy="${cy}" r="${r}" fill="none" stroke="#e9c46a" stroke-width="2.5"/>` +
    `<circle cx="${cx}" cy="${cy}" r="${r + 1.8}" fill="none" stroke="#${INK}" stroke-width="1.2"/>`;
}

function suitPath(suit, x, y, size, fill) {
  const paths = {
    spade: 'M0 -10C4 -5 10 -2 10 3A5 5 0 0 1 1.5 6.5L3 11H-3L-1.5 6.5A5 5 0 0 1 -10 3C-10 -2 -4 -5 0 -10Z',
    heart: 'M0 10C-4 5 -10 1 -10 -4A5 5 0 0 1 0 -6A5 5 0 0 1 10 -4C10 1 4 5 0 10Z',
    diamond: 'M0 -10L8 0 0 10 -8 0Z',
    club: 'M0 -10A4.6 4.6 0 0 1 3.6 -2.6A4.6 4.6 0 1 1 1.5 6L3 11H-3L-1.5 6A4.6 4.6 0 1 1 -3.6 -2.6A4.6 4.6 0 0 1 0 -10Z',
  };
  return `<path d="${paths[suit]}" transform="translate(${x} ${y}) scale(${size / 20})" fill="${fill}"/>`;
}

function splash() {
  const SW = 209;
  const SH = 300;
  const { defs, cards } = deckCards(['heart_10', 'heart_jack', 'heart_queen', 'heart_king', 'heart_1']);
  let fan = '';
  cards.forEach((card, i) => {
    const angle = (i - 2) * 13;
    fan += `<g transform="translate(104.5 262) rotate(${angle}) translate(0 -112) scale(0.22)">` +
      `<rect x="-114" y="-160" width="239" height="335" rx="12" fill="#000000" opacity="0.25"/>${card}</g>`;
  });
  const faces = [0, 7, 8, 4].map((n, i) => face(PARTNERS[n], Math.round(330 + i * 477) / 10, 258, 21.5, `face${i + 1}`)).join('');
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${SW}" height="${SH}" viewBox="0 0 ${SW} ${SH}">` +
    `<!-- Cards: "Anglo Poker" deck of gnome-cards-data (aisleriot), GPL-3+. Heads: DiceBear "lorelei" by Lisa Wischofsky, CC0 1.0. -->\n` +
    `<defs>${defs}` +
    `<radialGradient id="baize" cx="104.5" cy="140" r="190" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#2f9a52"/><stop offset="0.6" stop-color="#1d7139"/><stop offset="1" stop-color="#0f4322"/></radialGradient>` +
    `<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff1b8"/><stop offset="0.5" stop-color="#f0c24e"/><stop offset="1" stop-color="#b8831e"/></linearGradient>` +
    `</defs>` +
    `<rect width="${SW}" height="${SH}" fill="url(#baize)"/>` +
    `<rect x="5.5" y="5.5" width="${SW - 11}" height="${SH - 11}" rx="8" fill="none" stroke="#e9c46a" stroke-width="1.5"/>` +
    `<rect x="9" y="9" width="${SW - 18}" height="${SH - 18}" rx="6" fill="none" stroke="#e9c46a" stroke-width="0.6" opacity="0.7"/>` +
    `<text x="106" y="56" text-anchor="middle" font-family="DejaVu Serif" font-weight="bold" font-size="38" fill="#000000" opacity="0.35">Tessaro</text>` +
    `<text x="104.5" y="54" text-anchor="middle" font-family="DejaVu Serif" font-weight="bold" font-size="38" fill="url(#gold)" stroke="#5a3a0a" stroke-width="1">Tessaro</text>` +
    suitPath('spade', 68, 72, 9, '#f3e9d2') + suitPath('heart', 91, 72, 9, '#e35d6a') +
    suitPath('diamond', 118, 72, 9, '#e35d6a') + suitPath('club', 141, 72, 9, '#f3e9d2') +
    fan + faces + `</svg>\n`;
}

// --------------------------------------------------------------------- main

const out = process.argv[2];
if (!out) {
  console.error('usage: node compose.mjs OUTDIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
PARTNERS.forEach((p, i) => {
  for (let stage = 1; stage <= 5; stage++) {
    const name = `${String(i + 1).padStart(2, '0')}-${stage}.svg`;
    writeFileSync(join(out, name), picture(p, stage));
  }
});
const s = splash();
if (s) writeFileSync(join(out, 'splash.svg'), s);
