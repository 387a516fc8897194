-- The test archive's PostgreSQL roles, least privilege. Run it as the archive's owner in the
-- archive's database, after the schema exists (the first import or save by the owner makes it):
--
--     psql "postgresql://owner@server/kts812_arsiv" -f scripts/archive-grants.sql
--
-- and run it again after a program update that brought a new schema version. Then give people
-- and stations their role, e.g.  CREATE ROLE station3 LOGIN IN ROLE kts_archive_station;
--
-- kts_archive_reader:  searches and reads the history (the archive window, kts-tool archive search
--                      and history): SELECT only.
-- kts_archive_station: records the saves and imports of a station: adds and updates tests, adds
--                      history rows, issued certificates, signed chain heads and the laboratory's
--                      public keys; never deletes a test nor changes or removes a row of the history,
--                      the certificates, the chain heads or the keys, and cannot change the schema
--                      (the owner migrates it).
DO $$
BEGIN
    CREATE ROLE kts_archive_reader NOLOGIN;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;
DO $$
BEGIN
    CREATE ROLE kts_archive_station NOLOGIN;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

DO $$
BEGIN
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO kts_archive_reader, kts_archive_station',
                   current_database());
END $$;
GRANT USAGE ON SCHEMA public TO kts_archive_reader, kts_archive_station;

GRANT SELECT ON schema_migrations, tests, details, records, history, test_view,
    certificates, signing_keys, chain_heads TO kts_archive_reader;

GRANT SELECT ON schema_migrations, tests, details, records, history, test_view,
    certificates, signing_keys, chain_heads TO kts_archive_station;
GRANT INSERT, UPDATE ON tests, details, records TO kts_archive_station;
-- Only ever added to: the hash chains (history, certificates), their signed heads and the keys.
GRANT INSERT ON history, certificates, chain_heads, signing_keys TO kts_archive_station;
GRANT USAGE ON SEQUENCE history_id_seq, certificates_id_seq, chain_heads_id_seq TO kts_archive_station;
-- A role that was given more by an earlier run of this script or by hand loses it here.
REVOKE UPDATE, DELETE, TRUNCATE ON history, certificates, chain_heads, signing_keys FROM kts_archive_station;
