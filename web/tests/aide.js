// What the page's tests share: opening the built folder, reading the core's
// state as the page last drew it, the simulated clock, and the screen's pixels.
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const { expect } = require("@playwright/test");

const dossier = process.env.NAVILO_WEB;
if (!dossier) throw new Error("NAVILO_WEB : le dossier écrit par make web");
const adresse = "file://" + path.join(dossier, "index.html");
const racine = path.resolve(__dirname, "..", "..");
const fixtures = path.join(racine, "tests", "check", "fixtures");
const natif = process.env.NAVILO_NATIF || path.join(racine, "build", "bin");

// What the desktop build makes of a program file (web/tests/prg_natif.cpp).
function prgNatif(...args) {
  return execFileSync(path.join(natif, "prg_natif"), args);
}

// What a screen reader reads on each of the desktop's controls
// (web/tests/libelles_natif.cpp): [{ nom: "Form1/BtOutils", role, libelle }].
function libellesNatif() {
  return execFileSync(path.join(natif, "libelles_natif"), { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] })
    .split("\n").filter((l) => l).map((l) => {
      const [nom, role, libelle] = l.split("\t");
      return { nom, role, libelle };
    });
}

// Opens the page; with horloge, on Playwright's clock, which the test runs.
async function ouvre(page, { horloge = false, fermeApropos = true } = {}) {
  if (horloge) await page.clock.install();
  await page.addInitScript(() => {
    window.impressions = 0;
    window.print = () => window.impressions++;
  });
  await page.goto(adresse);
  const apropos = page.locator("#Apropos1");
  if (horloge) await avance(page, () => document.querySelector("#Apropos1").open, 2000);
  await expect(apropos).toBeVisible();
  if (fermeApropos) {
    await apropos.getByRole("button", { name: "OK" }).click();
    await expect(apropos).toBeHidden();
  }
}

const etat = (page) => page.evaluate(() => window.navilo.etat());

// Runs the page's clock by steps of pas ms until cond holds in the page.
async function avance(page, cond, max = 120000, pas = 100) {
  for (let t = 0; t <= max; t += pas) {
    if (await page.evaluate(cond)) {
      // One more frame, so that the page shows what the core holds.
      await page.clock.runFor(50);
      return t;
    }
    await page.clock.runFor(pas);
  }
  throw new Error("la condition n'est pas venue : " + cond);
}

// Waits, on the page's clock, for the motion to end.
const finDuMouvement = (page) =>
  avance(page, () => window.navilo.etat() && window.navilo.etat().etat[0] === 0);

// The pixels of an element as drawn, decoded from a PNG screenshot.
async function pixels(locator) {
  const png = await locator.screenshot({ animations: "disabled" });
  return decodePng(png);
}

function decodePng(buf) {
  let pos = 8;
  let largeur = 0, hauteur = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const n = buf.readUInt32BE(pos);
    const nom = buf.toString("latin1", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + n);
    if (nom === "IHDR") {
      largeur = data.readUInt32BE(0);
      hauteur = data.readUInt32BE(4);
      type = data[9];
    } else if (nom === "IDAT") {
      idat.push(data);
    }
    pos += 12 + n;
  }
  const bpp = type === 6 ? 4 : 3;
  const brut = zlib.inflateSync(Buffer.concat(idat));
  const ligne = largeur * bpp;
  const sortie = Buffer.alloc(ligne * hauteur);
  for (let y = 0; y < hauteur; y++) {
    const filtre = brut[y * (ligne + 1)];
    for (let x = 0; x < ligne; x++) {
      const v = brut[y * (ligne + 1) + 1 + x];
      const a = x >= bpp ? sortie[y * ligne + x - bpp] : 0;
      const b = y > 0 ? sortie[(y - 1) * ligne + x] : 0;
      const c = x >= bpp && y > 0 ? sortie[(y - 1) * ligne + x - bpp] : 0;
      let r = v;
      if (filtre === 1) r = v + a;
      else if (filtre === 2) r = v + b;
      else if (filtre === 3) r = v + ((a + b) >> 1);
      else if (filtre === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        r = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      sortie[y * ligne + x] = r & 255;
    }
  }
  return {
    largeur,
    hauteur,
    // The colour at (x, y) as "#RRGGBB".
    couleur(x, y) {
      const i = (y * largeur + x) * bpp;
      return "#" + [0, 1, 2].map((k) => sortie[i + k].toString(16).padStart(2, "0")).join("").toUpperCase();
    },
  };
}

// Programming mode, by the mode switch.
async function programmation(page) {
  await page.getByRole("switch", { name: "Mode automatique" }).click();
  await expect(page.locator("#Form_Prog")).toBeVisible();
}

// Lines picked in the editor's lists, [list, index] each, from line 0, until
// the last one shows in the listing.
async function ecrit(page, lignes) {
  await page.locator("#ListeProg [role=option]").first().click();
  for (const [liste, index] of lignes) {
    await page.locator(`${liste} [role=option]`).nth(index).click();
    await page.getByRole("button", { name: "Ajoute" }).click();
  }
  await expect.poll(() => page.locator("#ListeProg [role=option]").nth(lignes.length - 1).textContent())
    .not.toBe("");
}

// A button of the tools dialog, which it opens first.
async function outil(page, nom) {
  await page.locator("#BtOutils").click();
  const dlg = page.locator("#DlgOutils");
  await expect(dlg).toBeVisible();
  await dlg.getByRole("button", { name: nom }).click();
}

// A file dropped on the page, as a file manager hands it over.
const depose = (page, nom, octets) => page.evaluate(([n, o]) => {
  const dt = new DataTransfer();
  dt.items.add(new File([new Uint8Array(o)], n));
  document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true }));
}, [nom, [...octets]]);

module.exports = { dossier, adresse, fixtures, natif, racine, prgNatif, libellesNatif, ouvre, etat, avance,
  finDuMouvement, pixels, programmation, ecrit, outil, depose };
